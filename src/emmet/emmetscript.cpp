/*
 * Runs Emmet's JavaScript in a QJSEngine under a time limit. Load evaluates the script, hands its
 * exports to the glue and keeps the object the glue returns, whose functions Call then invokes by
 * name. Call arms the watchdog before each of these calls, disarms it after, and turns time-outs
 * and script errors into messages. A failed load is remembered in loadError_, and every later Call
 * reports it instead of running anything.
 */
#include "emmetscript.h"
#include <QFile>
#include <QLoggingCategory>
#include <QRandomGenerator>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace {

QString ReadResource(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

} // namespace

// Interrupts the engine from a thread of its own once a call has run too long.
class CEmmetScript::Watchdog {
public:
    // The thread starts in this initializer and uses the other members at once, so thread_ must
    // stay the last one declared.
    explicit Watchdog(QJSEngine &engine) : engine_(engine), thread_([this] { Run(); }) {}
    ~Watchdog()
    {
        {
            // Run tests quit_ under the same lock, so the change cannot slip in between its test
            // and its wait, where the wake-up would be lost and join would hang.
            std::lock_guard lock(mutex_);
            quit_ = true;
        }
        wake_.notify_all();
        thread_.join();
    }
    void Arm(int ms)
    {
        {
            std::lock_guard lock(mutex_);
            armed_ = true;
            deadline_ = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
        }
        wake_.notify_all();
    }
    // Whether the call was stopped; the engine runs again either way.
    bool Disarm()
    {
        // Under the lock the watchdog cannot interrupt between the reading and the clearing of the
        // flag. Leaving the flag set would abort the next call as well.
        std::lock_guard lock(mutex_);
        armed_ = false;
        const bool stopped = engine_.isInterrupted();
        engine_.setInterrupted(false);
        return stopped;
    }

private:
    void Run()
    {
        std::unique_lock lock(mutex_);
        while (!quit_) {
            if (!armed_) {
                // Waits without a deadline until Arm or the destructor wakes it. The loop tests
                // the state again after every wake-up, so a spurious one does no harm.
                wake_.wait(lock);
            } else if (wake_.wait_until(lock, deadline_) == std::cv_status::timeout && armed_) {
                // Runs on the watchdog's thread while the script runs on the caller's;
                // setInterrupted may be called from another thread. Testing armed_ again after the
                // time-out covers a Disarm that took the lock first.
                engine_.setInterrupted(true);
                armed_ = false;
            }
        }
    }

    QJSEngine &engine_;
    std::mutex mutex_;
    std::condition_variable wake_;
    bool armed_ = false;
    bool quit_ = false;
    std::chrono::steady_clock::time_point deadline_;
    std::thread thread_;
};

// The watchdog must exist before Load runs, because Load ends in SeedRandom, which goes through
// Call and arms it.
CEmmetScript::CEmmetScript() : watchdog_(std::make_unique<Watchdog>(engine_))
{
    // The script's compiler notes (a function used above its declaration) are
    // for its authors, not for the program's users.
    QLoggingCategory::setFilterRules(QStringLiteral("qt.qml.compiler.warning=false"));
    loadError_ = Load();
}

// The watchdog's thread refers to engine_, so it is joined before the engine is destroyed.
CEmmetScript::~CEmmetScript() { watchdog_.reset(); }

// Returns an empty string on success, otherwise the message that goes into loadError_.
QString CEmmetScript::Load()
{
    const QString script = ReadResource(QStringLiteral(":/emmet/emmet.cjs"));
    const QString glue = ReadResource(QStringLiteral(":/emmet/emmetglue.js"));
    if (script.isEmpty() || glue.isEmpty()) return QStringLiteral("Emmet's script is missing from the program.");
    // The CommonJS module fills `exports`, as it would under Node.
    QJSValue module = engine_.evaluate(QStringLiteral("(function (exports) {") + script + QStringLiteral("\n})"),
                                       QStringLiteral("emmet.cjs"));
    QJSValue exports = engine_.newObject();
    if (!module.isError()) module.call({exports});
    if (module.isError() || engine_.hasError()) {
        const QString why = engine_.hasError() ? engine_.catchError().toString() : module.toString();
        return QStringLiteral("Emmet could not be started: %1").arg(why);
    }
    // The glue evaluates to a function; calling it with the exports gives the object that holds
    // "expand", "extract", "isSnippet" and "seed".
    glue_ = engine_.evaluate(glue, QStringLiteral("emmetglue.js")).call({exports});
    if (glue_.isError() || engine_.hasError()) return QStringLiteral("Emmet could not be started: %1").arg(glue_.toString());
    SeedRandom(QRandomGenerator::global()->generate());
    return QString();
}

// Leaves *error untouched on success, so callers pass an empty string and test it afterwards.
// *syntax is set only for errors from the script, not for a failed load or a time-out.
QJSValue CEmmetScript::Call(const char *function, const QJSValueList &args, QString *error, bool *syntax)
{
    if (!loadError_.isEmpty()) {
        *error = loadError_;
        return {};
    }
    // Nothing may return between Arm and Disarm, or the watchdog would stay armed after the call.
    watchdog_->Arm(timeLimitMs_);
    QJSValue result = glue_.property(QString::fromLatin1(function)).call(args);
    const bool stopped = watchdog_->Disarm();
    const QJSValue thrown = engine_.hasError() ? engine_.catchError() : QJSValue();
    // Tested first, because an interrupted call also returns an error object, which would
    // otherwise be reported as a mistake in the abbreviation.
    if (stopped) {
        *error = QStringLiteral("The abbreviation took longer than %1 s to expand and was stopped.").arg(timeLimitMs_ / 1000.0);
    } else if (result.isError() || !thrown.isUndefined()) {
        const QJSValue e = result.isError() ? result : thrown;
        // Its first line: the others point at the place under a copy of the abbreviation.
        const QString message = e.property(QStringLiteral("message")).toString().section(u'\n', 0, 0);
        *error = QStringLiteral("Emmet cannot expand this abbreviation: %1").arg(message.isEmpty() ? e.toString() : message);
        if (syntax) *syntax = true;
    }
    return result;
}

EmmetResult CEmmetScript::Expand(const QString &abbreviation, const QVariantMap &options, const QVariantMap &variables,
                                 const QStringList *wrapped)
{
    // Null tells the glue that nothing is wrapped; an empty list still arrives as an array.
    QJSValue text(QJSValue::NullValue);
    if (wrapped) {
        text = engine_.newArray(uint(wrapped->size()));
        for (int i = 0; i < wrapped->size(); ++i) text.setProperty(quint32(i), (*wrapped)[i]);
    }
    // The repeat count is bounded a little above what the output may hold, so
    // that memory stays bounded too; any expansion that reaches it is too large.
    const QJSValueList args = {abbreviation, engine_.toScriptValue(options), engine_.toScriptValue(variables), text,
                               double(kMaxOutput + 1)};
    EmmetResult r;
    const QJSValue value = Call("expand", args, &r.error, &r.syntax);
    if (!r.ok()) return r;
    r.text = value.toString();
    // Counted in UTF-16 units: 1,048,576 pass and one more is refused.
    if (r.text.size() > kMaxOutput) {
        r.text.clear();
        r.error = QStringLiteral("The expansion is larger than 1 MB, so nothing was inserted.");
    }
    return r;
}

std::optional<std::pair<int, int>> CEmmetScript::Extract(const QString &line, int column)
{
    QString error;
    const QJSValue found = Call("extract", {line, column}, &error);
    // Errors and a result that is no array both come back as "nothing found", without a message.
    if (!error.isEmpty() || !found.isArray()) return std::nullopt;
    return std::pair{found.property(0).toInt(), found.property(1).toInt()};
}

bool CEmmetScript::IsSnippet(const QString &name)
{
    QString error;
    const QJSValue yes = Call("isSnippet", {name}, &error);
    return error.isEmpty() && yes.toBool();
}

void CEmmetScript::SeedRandom(quint32 seed)
{
    QString error;
    // A double holds every 32-bit seed exactly. An error is dropped here, since the function has
    // no way to report it.
    Call("seed", {double(seed)}, &error);
}

// What the program finds in the module.
extern "C" Q_DECL_EXPORT CEmmetEngine *MakeEmmetEngine() { return new CEmmetScript; }
