#pragma once
#include <QList>
#include <QString>
#include <functional>
#include <optional>
#include <vector>

// What an update handler decides about a menu item or toolbar button.
struct CommandState {
    bool enabled = true;
    std::optional<bool> checked;   // check mark, or radio mark when `radio`
    bool radio = false;
};

// The handlers of one command target: single ids and ranges of ids.
class CommandMap {
public:
    void On(int id, std::function<void()> fn);
    void OnRange(int first, int last, std::function<void(int)> fn);
    void OnUpdate(int id, std::function<void(CommandState &)> fn);
    void OnUpdateRange(int first, int last, std::function<void(int, CommandState &)> fn);

    bool HasHandler(int id) const;
    bool Execute(int id) const;                       // false: no handler here
    bool Update(int id, CommandState &state) const;   // false: no update handler here

private:
    struct Range {
        int first, last;
        std::function<void(int)> run;
        std::function<void(int, CommandState &)> update;
    };
    std::vector<Range> handlers_;
    std::vector<Range> updates_;
};

// Anything that can receive commands: view, document, frame, main frame, application.
class CommandTarget {
public:
    virtual ~CommandTarget() = default;
    // Why the target cannot take commands just now (a view whose text is not
    // shown yet); empty while it can. The router passes such a target by.
    virtual QString WhyNoCommands() const { return {}; }
    CommandMap &commands() { return commands_; }
    const CommandMap &commands() const { return commands_; }

private:
    CommandMap commands_;
};

// Offers a command to each target of the chain in turn (active view, its document,
// its frame, the main frame, the application); the first with a handler takes it.
// A target that cannot take commands just now is left out, so that its commands
// are off and do nothing.
class CommandRouter {
public:
    using Chain = std::function<QList<CommandTarget *>()>;
    explicit CommandRouter(Chain chain) : chain_(std::move(chain)) {}

    bool Execute(int id) const;
    // The first update handler on the chain decides; without one the command is
    // enabled exactly when some target on the chain has a handler for it.
    CommandState State(int id) const;

private:
    QList<CommandTarget *> Targets() const;
    Chain chain_;
};
