#pragma once
#include "core/pagemarkup.h"
#include <QString>
#include <QStringList>
#include <array>
#include <cstddef>
#include <cstdint>

// Pieces that several tag builders write alike.

// ApplyTagCase bound to one tag case, for the pieces a builder cases one by one:
// cased(" width=").
// In an HTML5 page `Value` quotes the values the classic tags write bare.
struct TagCaser {
    int tagCase;
    PageMarkup markup = PageMarkup::Classic;
    QString operator()(const char *piece) const;
    QString Value(const QString &value) const;
    QString CasedValue(const char *word) const { return Value((*this)(word)); }
    bool html5() const { return markup == PageMarkup::Html5; }
};

// Declarations joined into one style attribute, cased " style=" and the
// quoted declarations; nothing when there are none.
QString StyleAttribute(const QStringList &declarations, const TagCaser &cased);

// A CSS length: the number, then "%" or "px".
QString CssLength(int32_t value, bool percent);

// A width or height in HTML5 (`name` "width" or "height"): in pixels the quoted
// attribute goes onto `tag`, in percent a declaration into `style`.
void Html5Size(const char *name, int32_t value, bool percent, const TagCaser &cased, QString &tag, QStringList &style);

// A number as the tags write it: in unsigned decimal, so -1 gives 4294967295.
QString TagNumber(int32_t value);

// `casedName` (" width=" or " height=", already cased) and the value, then "%"
// when it is a percentage.
QString SizeAttribute(const QString &casedName, int32_t value, bool percent);

// Cased " loop=", then cased "infinite" for a count of 0, else the count.
QString LoopAttribute(int32_t count, const TagCaser &cased);

// The cased word at `index` of `words`; nothing for an index outside them.
template <std::size_t N>
QString TagWord(const std::array<const char *, N> &words, unsigned index, const TagCaser &cased)
{
    return index < N ? cased(words[index]) : QString();
}
