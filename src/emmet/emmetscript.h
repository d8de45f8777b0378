#pragma once
#include "emmetengine.h"
#include <QJSEngine>
#include <QJSValue>
#include <memory>

// The engine itself: Emmet's script and our glue in a QJSEngine, with a
// watchdog thread that interrupts a call running past the time limit.
class CEmmetScript : public CEmmetEngine {
public:
    CEmmetScript();
    ~CEmmetScript() override;

    EmmetResult Expand(const QString &abbreviation, const QVariantMap &options, const QVariantMap &variables,
                       const QStringList *wrapped = nullptr) override;
    std::optional<std::pair<int, int>> Extract(const QString &line, int column) override;
    bool IsSnippet(const QString &name) override;
    void SeedRandom(quint32 seed) override;
    void SetTimeLimit(int ms) override { timeLimitMs_ = ms; }

private:
    class Watchdog;
    QString Load();
    QJSValue Call(const char *function, const QJSValueList &args, QString *error, bool *syntax = nullptr);

    QJSEngine engine_;
    QJSValue glue_;
    QString loadError_;
    int timeLimitMs_ = kTimeLimitMs;
    std::unique_ptr<Watchdog> watchdog_;
};
