#pragma once
#include "pagecheck.h"
#include <QByteArray>
#include <optional>

// The worker side of a check: this program started with the one argument
// kCheckWorkerArgument reads a request on its input, checks the page and
// writes the answer on its output, so that a crash or a runaway in HTML Tidy
// ends only that process. It opens no display and touches no settings or
// files. The option is internal and not part of --help.
inline constexpr char kCheckWorkerArgument[] = "--check-page-worker";

// How long a check of a page of `size` bytes may take: 2 s per MB, at least 10 s.
int CheckTimeLimitMs(qsizetype size);

// The request's head; the page's bytes follow it.
QByteArray CheckRequestHead(const TidyCounting &counting, qsizetype size);

// The answer to a whole request; empty when the request is not one.
QByteArray AnswerCheckRequest(QByteArrayView request);

// The result an answer holds; nothing when it is cut short or not an answer.
std::optional<PageCheckResult> ReadCheckAnswer(QByteArrayView answer);

// The worker's run on standard input and output; returns the exit code.
int RunCheckWorker();
