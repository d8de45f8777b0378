/*
 * Carries page checks over a pipe: it writes and reads the binary requests and answers, and runs
 * the worker loops that serve them. RunCheckWorker reads its whole input as one request and exits.
 * RunPagesWorker takes the page size from each head, reads that many bytes, and sends the answer
 * with its length in front. Both go through AnswerCheckRequest, whose output ReadCheckAnswer reads
 * back field by field. Writers and readers must therefore agree on field order, widths and stream
 * version, and a watchdog thread ends a worker that takes too long.
 */
#include "checkworker.h"
#include <QDataStream>
#include <QFile>
#include <QtEndian>
#include <atomic>
#include <algorithm>
#include <climits>
#include <limits>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>
#ifdef Q_OS_UNIX
#include <sys/resource.h>
#endif

// A request is its head (magic, format, the counting, the page's size) and the
// page's bytes; an answer is the result's counts and problems between two
// magics, so that one cut short is never taken for a whole one.

namespace {

constexpr quint32 kRequestMagic = 0x4d514352;   // "MQCR"
constexpr quint32 kAnswerMagic = 0x4d514341;    // "MQCA"
// The readers refuse any other number, so it has to change whenever the fields of a request or an
// answer do.
constexpr quint32 kFormat = 2;
constexpr auto kStreamVersion = QDataStream::Qt_6_4;

// A worker whose editor went away keeps no core busy for long. The margin over
// the editor's own limit is wide, since the editor may give a slow build more.
void EndLateWorker(qsizetype size)
{
    // Ten times the editor's limit: a 1 MB page has 10 s there and 100 s here.
    const auto limit = std::chrono::milliseconds(10 * qint64(CheckTimeLimitMs(size)));
    std::thread([limit] {
        std::this_thread::sleep_for(limit);
        // Ends the process at once without running destructors, since the main thread may still be
        // deep in a check and cannot be asked to stop.
        std::_Exit(3);
    }).detach();
}

// The same for a worker that serves one page after another: one watchdog, and
// each page moves its deadline (0: waiting for the next page).
std::atomic<qint64> lateDeadline{0};

qint64 NowMs()
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

void WatchLatePages()
{
    std::thread([] {
        for (;;) {
            std::this_thread::sleep_for(std::chrono::milliseconds(500));
            // Looked at twice a second, so a late page can run up to about half a second past its
            // deadline.
            const qint64 deadline = lateDeadline.load();
            if (deadline > 0 && NowMs() > deadline) std::_Exit(3);
        }
    }).detach();
}

// Reads exactly `n` bytes; false at the end of the input or on an error.
bool ReadFully(QFile &in, char *to, qint64 n)
{
    // A pipe may hand over fewer bytes than asked for, so the rest is asked for again until all
    // have come.
    while (n > 0) {
        const qint64 got = in.read(to, n);
        if (got <= 0) return false;
        to += got;
        n -= got;
    }
    return true;
}

// A crash is an expected end of a worker: it leaves no core file with the page in it.
void NoCoreFile()
{
#ifdef Q_OS_UNIX
    const rlimit none{0, 0};
    setrlimit(RLIMIT_CORE, &none);
#endif
}

} // namespace

int CheckTimeLimitMs(qsizetype size)
{
    // The product is taken before the division, so that parts of a megabyte count. A 1 MB page
    // gives 2000 ms and is raised to 10000, a 20 MB page gives 40000, and up to 5 MB the minimum
    // holds.
    constexpr qint64 kMB = 1 << 20;
    return int(std::clamp<qint64>(size * 2000 / kMB, 10000, INT_MAX));
}

QByteArray CheckRequestHead(const TidyCounting &counting, qsizetype size)
{
    QByteArray head;
    QDataStream out(&head, QIODevice::WriteOnly);
    out.setVersion(kStreamVersion);
    // Each field has a fixed width, 21 bytes in all, so the head is equally long for any page. The
    // readers rely on this when they measure an empty request's head.
    out << kRequestMagic << kFormat << counting.utf8 << qint32(counting.tabSize) << qint64(size);
    return head;
}

qsizetype CheckRequestLength(QByteArrayView bytes)
{
    const qsizetype headSize = CheckRequestHead({}, 0).size();
    if (bytes.size() < headSize) return 0;
    const QByteArray head = bytes.first(headSize).toByteArray();
    QDataStream in(head);
    in.setVersion(kStreamVersion);
    quint32 magic = 0, format = 0;
    bool utf8 = false;
    qint32 tabSize = 0;
    qint64 size = -1;
    in >> magic >> format >> utf8 >> tabSize >> size;
    // The upper bound keeps the sum below from overflowing when a damaged head names a huge size.
    if (in.status() != QDataStream::Ok || magic != kRequestMagic || format != kFormat || size < 0 ||
        size > std::numeric_limits<qsizetype>::max() - headSize)
        return -1;
    return headSize + qsizetype(size);
}

QByteArray FrameCheckAnswer(const QByteArray &answer)
{
    QByteArray framed(4, Qt::Uninitialized);
    // Four bytes, high byte first: an answer of 300 bytes starts with 00 00 01 2C. An empty answer
    // is sent as length 0, which the receiver reports as bad.
    qToBigEndian(quint32(answer.size()), framed.data());
    return framed + answer;
}

std::optional<PageCheckResult> TakeFramedAnswer(QByteArray &buffer, bool *bad)
{
    *bad = false;
    if (buffer.size() < 4) return std::nullopt;
    const qsizetype length = qFromBigEndian<quint32>(buffer.constData());
    // An incomplete answer stays in the buffer untouched, so the caller can append what comes next
    // and try again.
    if (buffer.size() < 4 + length) return std::nullopt;
    std::optional<PageCheckResult> result = ReadCheckAnswer(QByteArrayView(buffer).sliced(4, length));
    // Removed even when it could not be read. The result is already built by then and no longer
    // points into the buffer.
    buffer.remove(0, 4 + length);
    *bad = !result;
    return result;
}

QByteArray AnswerCheckRequest(QByteArrayView request)
{
    // 64 bytes are more than the head needs, so the page itself is not copied just to read the
    // fields before it.
    const QByteArray head = request.first(std::min<qsizetype>(request.size(), 64)).toByteArray();
    QDataStream in(head);
    in.setVersion(kStreamVersion);
    quint32 magic = 0, format = 0;
    TidyCounting counting;
    qint32 tabSize = 0;
    qint64 size = -1;
    in >> magic >> format >> counting.utf8 >> tabSize >> size;
    // Where the stream stopped is where the page begins. The size in the head must match the bytes
    // left exactly, so a request cut short or with extra bytes is refused.
    const qint64 start = in.device()->pos();
    if (in.status() != QDataStream::Ok || magic != kRequestMagic || format != kFormat || size != request.size() - start)
        return {};
    counting.tabSize = tabSize;
    const PageCheckResult result = CheckPage(request.sliced(start), counting);

    QByteArray answer;
    QDataStream out(&answer, QIODevice::WriteOnly);
    out.setVersion(kStreamVersion);
    out << kAnswerMagic << kFormat << qint32(result.counts[0]) << qint32(result.counts[1]) << qint32(result.counts[2])
        << qint32(result.problems.size());
    for (const PageProblem &p : result.problems)
        out << qint8(p.level) << qint32(p.line) << qint32(p.column) << qint64(p.position) << p.text << qint32(p.code) << p.subject;
    out << kAnswerMagic;
    return answer;
}

std::optional<PageCheckResult> ReadCheckAnswer(QByteArrayView answer)
{
    // Wraps the caller's bytes without a copy, which is enough because they are only read during
    // this call.
    const QByteArray bytes = QByteArray::fromRawData(answer.data(), answer.size());
    QDataStream in(bytes);
    in.setVersion(kStreamVersion);
    quint32 magic = 0, format = 0;
    qint32 counts[3] = {0, 0, 0}, n = 0;
    in >> magic >> format >> counts[0] >> counts[1] >> counts[2] >> n;
    if (magic != kAnswerMagic || format != kFormat || n < 0) return std::nullopt;
    PageCheckResult result;
    std::copy(std::begin(counts), std::end(counts), std::begin(result.counts));
    // A count larger than the data ends the loop at the first failed read instead of running on to
    // n.
    for (qint32 i = 0; i < n && in.status() == QDataStream::Ok; ++i) {
        qint8 level = 0;
        qint32 line = 0, column = 0, code = 0;
        qint64 position = -1;
        PageProblem p;
        in >> level >> line >> column >> position >> p.text >> code >> p.subject;
        // Checked before the cast, so that no number outside the three levels becomes a
        // ProblemLevel.
        if (level < 0 || level > 2) return std::nullopt;
        p.level = ProblemLevel(level);
        p.line = line;
        p.column = column;
        p.position = position;
        p.code = code;
        result.problems << p;
    }
    in >> magic;
    // The closing magic must be the very last thing read, with no bytes after it.
    if (in.status() != QDataStream::Ok || magic != kAnswerMagic || !in.atEnd()) return std::nullopt;
    return result;
}

int RunCheckWorker()
{
    NoCoreFile();
    QFile in, out;
    if (!in.open(stdin, QIODevice::ReadOnly) || !out.open(stdout, QIODevice::WriteOnly)) return 2;
    // Returns only when the sender closes its end, so the time limit set next covers the check and
    // not the wait for the page.
    const QByteArray request = in.readAll();
    EndLateWorker(request.size());
    const QByteArray answer = AnswerCheckRequest(request);
    if (answer.isEmpty()) {
        std::fputs("This option is for the program's own use.\n", stderr);
        return 2;
    }
    // Success is reported only once the whole answer has been written and flushed.
    return out.write(answer) == answer.size() && out.flush() ? 0 : 2;
}

int RunPagesWorker()
{
    NoCoreFile();
    QFile in, out;
    if (!in.open(stdin, QIODevice::ReadOnly | QIODevice::Unbuffered) || !out.open(stdout, QIODevice::WriteOnly)) return 2;
    WatchLatePages();
    const qsizetype headSize = CheckRequestHead({}, 0).size();
    for (;;) {
        QByteArray request(headSize, Qt::Uninitialized);
        if (!ReadFully(in, request.data(), headSize)) return 0;   // the input ended: all pages are done
        const qsizetype length = CheckRequestLength(request);
        if (length < 0) {
            std::fputs("This option is for the program's own use.\n", stderr);
            return 2;
        }
        // Growing the array keeps the head already read, and the page is read in right behind it.
        request.resize(length);
        if (!ReadFully(in, request.data() + headSize, length - headSize)) return 2;
        // Set once the page is complete, so a slow sender uses up none of its time. Writing the
        // answer still counts.
        lateDeadline = NowMs() + 10 * qint64(CheckTimeLimitMs(length));
        const QByteArray answer = FrameCheckAnswer(AnswerCheckRequest(request));
        if (out.write(answer) != answer.size() || !out.flush()) return 2;
        lateDeadline = 0;
    }
}
