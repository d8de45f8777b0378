#pragma once
#include <QString>
#include <QStringList>

// The program and the arguments that Test Page starts. The document path is
// always the last argument, even when it is empty.
struct TestLaunch {
    QString program;
    QStringList arguments;
    bool operator==(const TestLaunch &) const = default;
};

// The command line as the test application sees it: the quoted program, the
// parameters when there are any, and the quoted document path. For display and
// for the record only; the process is started from BuildTestLaunch.
QString BuildTestCommandLine(const QString &app, const QString &params, const QString &docPath);

// Splits parameters into arguments the way a Windows program splits its command
// line (the C run-time's rule), since that is what the parameters were written for:
// - blanks and tabs separate arguments;
// - double quotes group blanks into one argument and are dropped; "" gives an
//   empty argument, and "" inside a quoted part gives one literal quote;
// - backslashes are literal, except before a double quote: 2n backslashes and a
//   quote give n backslashes and the quote groups, 2n+1 give n backslashes and a
//   literal quote.
QStringList SplitCommandLine(const QString &params);

// The program is `app` as stored, then the split parameters, then `docPath` as one argument.
TestLaunch BuildTestLaunch(const QString &app, const QString &params, const QString &docPath);
