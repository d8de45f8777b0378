/*
 * Holds the shared texts in one constant table and looks them up by number. The table is filled
 * during static initialisation, so LoadString is for code that runs after that, not for the
 * initialisers of other static objects. Texts come back as stored: filling in a placeholder or
 * splitting a list is left to the caller.
 */
#include "strings.h"
#include "core/stringids.h"
#include <QHash>

namespace {
// The program's addresses: the About box shows them and every new page's banner names them.
#define MQ_EMAIL "hello@marrowquill.example"
// Macros rather than constants, because the page banner joins them to its neighbouring literals at
// compile time.
#define MQ_HOMEPAGE "https://marrowquill.example/"

// File filters are pairs of a label and its patterns, separated by '|' and closed by '||';
// patterns within a pair are separated by ';'. The list of testers uses the same separator and
// ending. The %s in a text is no QString::arg() marker, so arg() would not fill it.
const QHash<int, const char *> kStrings = {
    {IDS_APP_TITLE_MAIN, "Marrowquill"},
    {IDS_APP_TITLE, "Marrowquill"},
    {IDS_IDLE_MESSAGE, "Ready"},
    {IDS_COMPANY, "Vellicor"},
    {IDS_INDICATOR_CAPS, "CAP"},
    {IDS_INDICATOR_NUM, "NUM"},
    {IDS_TESTERS, "Ada Brightwater|Colm Ferris|Imke Sandoval|Jun Okafor|Lise Marchetti|Noor Haddad|Tomasz Wren||"},
    {IDS_EMAIL, MQ_EMAIL},
    {IDS_HOMEPAGE, MQ_HOMEPAGE},
    {IDS_EXE_FILTER, "Executable Files (*.exe)|*.exe|All Files (*.*)|*.*||"},
    {IDS_HTML_FILTER, "HTML Documents (*.htm;*.html;*.stm;*.shtml)|*.htm;*.html;*.stm;*.shtml|All Files (*.*)|*.*||"},
    {IDS_IMAGE_FILTER, "Image Files (*.gif;*.jpg)|*.gif;*.jpg|All Files (*.*)|*.*||"},
    {IDS_VIDEO_FILTER, "Dynamic Image Files (*.avi;*.mov)|*.avi;*.mov|All Files (*.*)|*.*||"},
    {IDS_SOUND_FILTER, "Sound Files (*.wav;*.mid;*.au;*.aiff)|*.wav;*.mid;*.au;*.aiff|All Files (*.*)|*.*||"},
    {IDS_NEW_DOC_WIZARD, "New Document Wizard"},
    {IDS_PAGE_BANNER, "<!-- This document was created using Marrowquill -->\r\n"
                      "<!-- For more information, visit The Official Vellicor Homepage at " MQ_HOMEPAGE " -->\r\n"
                      "<!-- or email the author at " MQ_EMAIL " -->\r\n"
                      "\r\n"},
    {IDS_SAVE_CHANGES, "Save changes to %s?"},
    {IDS_INCOMPLETE_TAG, "The selected text contains an incomplete tag"},
    {IDS_NEED_FILENAME, "You must enter a filename"},
    {IDS_RELATIVE_UNTITLED, "Because the current document has not been saved, relative path functionality is "
                            "disabled.  Do you want to continue using absolute paths?"},
    {IDS_NEED_MAP_NAME, "In order to use client-side image mapping, you need to specify a map name."},
    {IDS_NEED_TAG_NAME, "You must give this tag a name"},
    {IDS_EMPTY_TAG, "You can't have an empty tag"},
    {IDS_TOO_MANY_TAGS, "You can't have more than 999 tags. Remove a tag before you add another."},
    {IDS_NEED_OBJECT_NAME, "You must give this object a name"},
    {IDS_NEED_ACTION, "You must specify an action for this form"},
    {IDS_NEED_LINK_DESTINATION, "You must specify a destination address for this link"},
};
} // namespace

// The "" default makes an unknown id an empty string instead of a null pointer.
QString LoadString(int id) { return QString::fromUtf8(kStrings.value(id, "")); }
