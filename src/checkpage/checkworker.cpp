#include "checkworker.h"
#include <QDataStream>
#include <QFile>
#include <algorithm>
#include <climits>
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
constexpr quint32 kFormat = 2;
constexpr auto kStreamVersion = QDataStream::Qt_6_4;

// A worker whose editor went away keeps no core busy for long. The margin over
// the editor's own limit is wide, since the editor may give a slow build more.
void EndLateWorker(qsizetype size)
{
    const auto limit = std::chrono::milliseconds(10 * qint64(CheckTimeLimitMs(size)));
    std::thread([limit] {
        std::this_thread::sleep_for(limit);
        std::_Exit(3);
    }).detach();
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
    constexpr qint64 kMB = 1 << 20;
    return int(std::clamp<qint64>(size * 2000 / kMB, 10000, INT_MAX));
}

QByteArray CheckRequestHead(const TidyCounting &counting, qsizetype size)
{
    QByteArray head;
    QDataStream out(&head, QIODevice::WriteOnly);
    out.setVersion(kStreamVersion);
    out << kRequestMagic << kFormat << counting.utf8 << qint32(counting.tabSize) << qint64(size);
    return head;
}

QByteArray AnswerCheckRequest(QByteArrayView request)
{
    const QByteArray head = request.first(std::min<qsizetype>(request.size(), 64)).toByteArray();
    QDataStream in(head);
    in.setVersion(kStreamVersion);
    quint32 magic = 0, format = 0;
    TidyCounting counting;
    qint32 tabSize = 0;
    qint64 size = -1;
    in >> magic >> format >> counting.utf8 >> tabSize >> size;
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
    const QByteArray bytes = QByteArray::fromRawData(answer.data(), answer.size());
    QDataStream in(bytes);
    in.setVersion(kStreamVersion);
    quint32 magic = 0, format = 0;
    qint32 counts[3] = {0, 0, 0}, n = 0;
    in >> magic >> format >> counts[0] >> counts[1] >> counts[2] >> n;
    if (magic != kAnswerMagic || format != kFormat || n < 0) return std::nullopt;
    PageCheckResult result;
    std::copy(std::begin(counts), std::end(counts), std::begin(result.counts));
    for (qint32 i = 0; i < n && in.status() == QDataStream::Ok; ++i) {
        qint8 level = 0;
        qint32 line = 0, column = 0, code = 0;
        qint64 position = -1;
        PageProblem p;
        in >> level >> line >> column >> position >> p.text >> code >> p.subject;
        if (level < 0 || level > 2) return std::nullopt;
        p.level = ProblemLevel(level);
        p.line = line;
        p.column = column;
        p.position = position;
        p.code = code;
        result.problems << p;
    }
    in >> magic;
    if (in.status() != QDataStream::Ok || magic != kAnswerMagic || !in.atEnd()) return std::nullopt;
    return result;
}

int RunCheckWorker()
{
    NoCoreFile();
    QFile in, out;
    if (!in.open(stdin, QIODevice::ReadOnly) || !out.open(stdout, QIODevice::WriteOnly)) return 2;
    const QByteArray request = in.readAll();
    EndLateWorker(request.size());
    const QByteArray answer = AnswerCheckRequest(request);
    if (answer.isEmpty()) {
        std::fputs("This option is for the program's own use.\n", stderr);
        return 2;
    }
    return out.write(answer) == answer.size() && out.flush() ? 0 : 2;
}
