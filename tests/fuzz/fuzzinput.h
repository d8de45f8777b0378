#pragma once
#include <QByteArray>
#include <QString>
#include <cstddef>
#include <cstdint>

// Splits a fuzzer's bytes into the pieces a target needs: a few leading bytes
// as small numbers, the rest as text, cut into fields at NUL bytes.
class FuzzInput {
public:
    FuzzInput(const uint8_t *data, size_t size) : bytes_(reinterpret_cast<const char *>(data), qsizetype(size)) {}
    uint8_t Byte() { return pos_ < bytes_.size() ? uint8_t(bytes_[pos_++]) : 0; }
    int32_t Int() { return int32_t(uint32_t(Byte()) | uint32_t(Byte()) << 8 | uint32_t(Byte()) << 16 | uint32_t(Byte()) << 24); }
    QByteArray Field()
    {
        if (pos_ >= bytes_.size()) return {};
        qsizetype end = bytes_.indexOf('\0', pos_);
        if (end < 0) end = bytes_.size();
        QByteArray f = bytes_.mid(pos_, end - pos_);
        pos_ = end + 1;
        return f;
    }
    QString Text() { return QString::fromUtf8(Field()); }
    QByteArray Rest() { return pos_ < bytes_.size() ? bytes_.mid(pos_) : QByteArray(); }

private:
    QByteArray bytes_;
    qsizetype pos_ = 0;
};
