#pragma once
#include "pageproblem.h"
#include "tidyposition.h"
#include <QByteArrayView>
#include <atomic>

// Runs HTML Tidy's diagnostics over the page's bytes and returns its messages
// in line order with their byte places. Builds no output document and never
// touches a file. With `cancel` set from another thread, Tidy soon runs out of
// input and the result comes back marked cancelled.
// A page can give millions of messages (a binary file, a generated page); only
// the first ones Tidy gives are kept, the rest are only counted.
inline constexpr int kMaxListedProblems = 20000;

PageCheckResult CheckPage(QByteArrayView bytes, const TidyCounting &counting,
                          const std::atomic<bool> *cancel = nullptr);
