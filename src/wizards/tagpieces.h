#pragma once
#include <QString>
#include <array>
#include <cstddef>
#include <cstdint>

// Pieces that several tag builders write alike.

// ApplyTagCase bound to one tag case, for the pieces a builder cases one by one:
// cased(" width=").
struct TagCaser {
    int tagCase;
    QString operator()(const char *piece) const;
};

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
