#pragma once
// String table identifiers.
constexpr int IDS_APP_TITLE_MAIN = 128;       // repeats the application title
constexpr int IDS_TESTERS = 1010;             // the About box's thanks list, "|"-separated
constexpr int IDS_APP_TITLE = 57344;
constexpr int IDS_IDLE_MESSAGE = 57345;       // "Ready"
constexpr int IDS_COMPANY = 57348;
constexpr int IDS_INDICATOR_CAPS = 59137;
constexpr int IDS_INDICATOR_NUM = 59138;
constexpr int IDS_EMAIL = 40149;
constexpr int IDS_HOMEPAGE = 40150;
constexpr int IDS_EXE_FILTER = 61447;
constexpr int IDS_HTML_FILTER = 61449;
constexpr int IDS_IMAGE_FILTER = 61450;
constexpr int IDS_VIDEO_FILTER = 61451;
constexpr int IDS_SAVE_CHANGES = 61452;
constexpr int IDS_INCOMPLETE_TAG = 61454;
constexpr int IDS_NEW_DOC_WIZARD = 61456;    // the New Document Wizard's caption
constexpr int IDS_PAGE_BANNER = 61457;       // the comment lines at the top of a new page
constexpr int IDS_SOUND_FILTER = 61458;
constexpr int IDS_RELATIVE_UNTITLED = 61463;
constexpr int IDS_NEED_TAG_NAME = 61464;
constexpr int IDS_EMPTY_TAG = 61465;
constexpr int IDS_TOO_MANY_TAGS = 61480;     // Add with every custom tag id taken
constexpr int IDS_NEED_FILENAME = 61462;
constexpr int IDS_NEED_MAP_NAME = 61468;
constexpr int IDS_NEED_OBJECT_NAME = 61467;
constexpr int IDS_NEED_LINK_DESTINATION = 61469;
