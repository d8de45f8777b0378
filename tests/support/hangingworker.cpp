// A stand-in for the pages worker: answers page after page as the worker does,
// but never ends the check of a page that holds "<!-- hang -->".
#include "checkpage/checkworker.h"
#include <QFile>
#include <chrono>
#include <thread>

int main()
{
    QFile in, out;
    if (!in.open(stdin, QIODevice::ReadOnly | QIODevice::Unbuffered) || !out.open(stdout, QIODevice::WriteOnly)) return 2;
    const qsizetype headSize = CheckRequestHead({}, 0).size();
    for (;;) {
        QByteArray request;
        while (request.size() < headSize) {
            const QByteArray more = in.read(headSize - request.size());
            if (more.isEmpty()) return 0;   // the input ended
            request += more;
        }
        const qsizetype length = CheckRequestLength(request);
        if (length < 0) return 2;
        while (request.size() < length) {
            const QByteArray more = in.read(length - request.size());
            if (more.isEmpty()) return 2;
            request += more;
        }
        if (request.contains("<!-- hang -->")) std::this_thread::sleep_for(std::chrono::minutes(10));
        const QByteArray answer = FrameCheckAnswer(AnswerCheckRequest(request));
        if (out.write(answer) != answer.size() || !out.flush()) return 2;
    }
}
