#include "commandrouting.h"

void CommandMap::On(int id, std::function<void()> fn)
{
    handlers_.push_back({id, id, [fn = std::move(fn)](int) { fn(); }, {}});
}

void CommandMap::OnRange(int first, int last, std::function<void(int)> fn)
{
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

bool CommandRouter::Execute(int id) const
{
    for (CommandTarget *t : chain_())
        if (t && t->commands().Execute(id)) return true;
    return false;
}

CommandState CommandRouter::State(int id) const
{
    const QList<CommandTarget *> chain = chain_();
    CommandState state;
    for (CommandTarget *t : chain)
        if (t && t->commands().Update(id, state)) return state;
    state.enabled = false;
    for (CommandTarget *t : chain)
        if (t && t->commands().HasHandler(id)) state.enabled = true;
    return state;
}
