#pragma once
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <functional>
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

// Emmet's expander. It runs in a JavaScript engine of its own (CEmmetScript),
// which lives in a module of the program loaded on first use, so that the
// program starts without the engine's libraries. The abbreviation and the
// texts go in as arguments of calls, never as script. An expansion that runs
// longer than kTimeLimitMs is stopped, and one that gives more than
// kMaxOutput characters is refused.
class CEmmetEngine {
public:
    static constexpr int kTimeLimitMs = 1000;
    static constexpr qsizetype kMaxOutput = 1 << 20;

    // The one engine of the program's main thread, made when first asked for
    // and ended with the application object; null when the module cannot be
    // loaded, and `error` says why.
    static CEmmetEngine *Instance(QString *error = nullptr);
    static bool Started();
    // Where engines come from instead of the module (tests link it in).
    using Factory = std::function<std::unique_ptr<CEmmetEngine>()>;
    static void SetFactory(Factory factory);

    virtual ~CEmmetEngine() = default;
    // The markup of `abbreviation` with its fields marked (see TakeFields);
    // with `wrapped`, the lines it goes around.
    virtual EmmetResult Expand(const QString &abbreviation, const QVariantMap &options, const QVariantMap &variables,
                               const QStringList *wrapped = nullptr) = 0;
    // Where the abbreviation that ends at `column` of `line` starts and ends
    // (Emmet's extractor, which may look past brackets it would close).
    virtual std::optional<std::pair<int, int>> Extract(const QString &line, int column) = 0;
    virtual bool IsSnippet(const QString &name) = 0;
    // Math.random starts again from `seed`, so that lorem text repeats.
    virtual void SeedRandom(quint32 seed) = 0;
    // In place of kTimeLimitMs: a test of the size limit must not meet the
    // time limit on a busy machine.
    virtual void SetTimeLimit(int ms) = 0;
};

// The module's entry: a new engine.
inline constexpr char kEmmetEngineEntry[] = "MakeEmmetEngine";
