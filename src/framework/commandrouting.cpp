/*
 * Dispatches command ids to handlers. CommandRouter asks its chain function afresh on each call,
 * drops null and unavailable targets, and tries the rest in order. Within a CommandMap the first
 * registered range that holds the id wins, so an earlier registration hides a later one that
 * overlaps it.
 */
#include "commandrouting.h"

void CommandMap::On(int id, std::function<void()> fn)
{
    handlers_.push_back({id, id, [fn = std::move(fn)](int) { fn(); }, {}});
}

void CommandMap::OnRange(int first, int last, std::function<void(int)> fn)
{
    // Both ends belong to the range: 10 to 12 takes 10, 11 and 12, and fn is told which. With
    // first above last it matches nothing.
    handlers_.push_back({first, last, std::move(fn), {}});
}

void CommandMap::OnUpdate(int id, std::function<void(CommandState &)> fn)
{
    updates_.push_back({id, id, {}, [fn = std::move(fn)](int, CommandState &s) { fn(s); }});
}

void CommandMap::OnUpdateRange(int first, int last, std::function<void(int, CommandState &)> fn)
{
    updates_.push_back({first, last, {}, std::move(fn)});
}

bool CommandMap::HasHandler(int id) const
{
    for (const Range &r : handlers_)
        if (id >= r.first && id <= r.last) return true;
    return false;
}

bool CommandMap::Execute(int id) const
{
    for (const Range &r : handlers_) {
        if (id >= r.first && id <= r.last) {
            r.run(id);
            return true;
        }
    }
    return false;
}

bool CommandMap::Update(int id, CommandState &state) const
{
    for (const Range &r : updates_) {
        if (id >= r.first && id <= r.last) {
            r.update(id, state);
            return true;
        }
    }
    return false;
}

QList<CommandTarget *> CommandRouter::Targets() const
{
    QList<CommandTarget *> targets = chain_();
    targets.removeIf([](const CommandTarget *t) { return !t || !t->WhyNoCommands().isEmpty(); });
    return targets;
}

bool CommandRouter::Execute(int id) const
{
    for (CommandTarget *t : Targets())
        if (t->commands().Execute(id)) return true;
    return false;
}

CommandState CommandRouter::State(int id) const
{
    // Fetched once, so both passes below ask the same targets.
    const QList<CommandTarget *> chain = Targets();
    CommandState state;
    for (CommandTarget *t : chain)
        if (t->commands().Update(id, state)) return state;
    // No update handler ran, so checked and radio still have their defaults here.
    state.enabled = false;
    for (CommandTarget *t : chain)
        if (t->commands().HasHandler(id)) state.enabled = true;
    return state;
}
