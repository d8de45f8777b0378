#include "customtags/customtaglist.h"
#include "customtags/customtagmenu.h"
#include <QAction>
#include <QApplication>
#include <QHash>
#include <QMenu>
#include <QToolBar>
#include <benchmark/benchmark.h>

// The Custom popup is refilled on every opening and the bar rebuilt after the
// list dialog: what that costs with a few tags and with all 999.

namespace {

CCustomTagList ListOf(int count)
{
    CCustomTagList list;
    for (int i = count; i > 0; --i) list.Append({"<t>", "</t>", QStringLiteral("Tag %1").arg(i), 0});
    return list;
}

// One action per id, as the main frame keeps them.
struct Actions {
    QObject owner;
    QHash<int, QAction *> byId;
    QAction *operator()(int id)
    {
        QAction *&a = byId[id];
        if (!a) a = new QAction(&owner);
        return a;
    }
};

void BM_SortAndNumber(benchmark::State &state)
{
    CCustomTagList list = ListOf(int(state.range(0)));
    for (auto _ : state) list.SortAndNumber();
}
BENCHMARK(BM_SortAndNumber)->Arg(20)->Arg(999);

// FillCustomMenu on a popup, or RebuildCustomToolbar on a bar, each holding its Edit Tag List item.
template <class Widget, void (*Rebuild)(Widget *, CCustomTagList &, const CustomTagActionFor &)>
void BM_Rebuild(benchmark::State &state)
{
    CCustomTagList list = ListOf(int(state.range(0)));
    Actions actions;
    Widget widget;
    widget.addAction("Edit Tag List");
    for (auto _ : state) Rebuild(&widget, list, std::ref(actions));
}
BENCHMARK(BM_Rebuild<QMenu, FillCustomMenu>)->Name("FillCustomMenu")->Arg(20)->Arg(999)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Rebuild<QToolBar, RebuildCustomToolbar>)
    ->Name("RebuildCustomToolbar")
    ->Arg(20)
    ->Arg(999)
    ->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    QApplication qapp(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
