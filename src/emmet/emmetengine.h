#pragma once
#include <QJSEngine>
#include <QJSValue>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <memory>
#include <optional>
#include <utility>

// What an expansion gave: the marked text, or why there is none.
struct EmmetResult {
    QString text;
    QString error;   // empty when it worked
    bool syntax = false;   // the error is Emmet's: the text is no abbreviation it can read
    bool ok() const { return error.isEmpty(); }
};

// Emmet's expander in a JavaScript engine of its own, made on first use. The
// abbreviation and the texts go in as arguments of calls, never as script. An
// expansion that runs longer than kTimeLimitMs is stopped, and one that gives
// more than kMaxOutput characters is refused.
class CEmmetEngine {
public:
    static constexpr int kTimeLimitMs = 1000;
    static constexpr qsizetype kMaxOutput = 1 << 20;

    // The one engine of the program's main thread, started when first asked for
    // and ended with the application object.
    static CEmmetEngine &Instance();
    static bool Started();

    CEmmetEngine();
    ~CEmmetEngine();

    // The markup of `abbreviation` with its fields marked (see TakeFields);
    // with `wrapped`, the lines it goes around.
    EmmetResult Expand(const QString &abbreviation, const QVariantMap &options, const QVariantMap &variables,
                       const QStringList *wrapped = nullptr);
    // Where the abbreviation that ends at `column` of `line` starts and ends
    // (Emmet's extractor, which may look past brackets it would close).
    std::optional<std::pair<int, int>> Extract(const QString &line, int column);
    bool IsSnippet(const QString &name);
    // Math.random starts again from `seed`, so that lorem text repeats.
    void SeedRandom(quint32 seed);

private:
    class Watchdog;
    QString Load();
    QJSValue Call(const char *function, const QJSValueList &args, QString *error, bool *syntax = nullptr);

    QJSEngine engine_;
    QJSValue glue_;
    QString loadError_;
    std::unique_ptr<Watchdog> watchdog_;
};
