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
// The same for one page after another, as a site is checked: each request on
// the input gets its answer, framed, before the next is read, so a process
// serves many pages and a crash still ends only the page it was on.
inline constexpr char kCheckPagesWorkerArgument[] = "--check-pages-worker";

// How long a check of a page of `size` bytes may take: 2 s per MB, at least 10 s.
int CheckTimeLimitMs(qsizetype size);

// The request's head; the page's bytes follow it.
QByteArray CheckRequestHead(const TidyCounting &counting, qsizetype size);

// The answer to a whole request; empty when the request is not one.
QByteArray AnswerCheckRequest(QByteArrayView request);

// The result an answer holds; nothing when it is cut short or not an answer.
std::optional<PageCheckResult> ReadCheckAnswer(QByteArrayView answer);

// The length of the whole request whose head starts `bytes`: 0 while the head
// is incomplete, -1 when it is not a request's head.
qsizetype CheckRequestLength(QByteArrayView bytes);

// An answer as the pages worker sends it: its length first.
QByteArray FrameCheckAnswer(const QByteArray &answer);
// Takes the first framed answer off the front of `buffer`; nothing while it is
// incomplete. `bad` is set when the buffer cannot start with one.
std::optional<PageCheckResult> TakeFramedAnswer(QByteArray &buffer, bool *bad);

// The worker's run on standard input and output; returns the exit code.
int RunCheckWorker();
int RunPagesWorker();
