// 100,000 children under one node: add them, sort them by text, open the node in a shown
// (offscreen) view and select the last child; the same work on a QStandardItemModel beside it.
#include "vcl/ComCtrls.h"
#include "vcl/Forms.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QStandardItemModel>
#include <QTreeView>

#include <malloc.h>

#include <string>
#include <vector>

namespace {

constexpr int ChildCount = 100'000;

// The texts in a scrambled order, so that sorting has work to do.
const std::vector<std::string>& Texts() {
    static const std::vector<std::string> texts = [] {
        std::vector<std::string> t;
        t.reserve(ChildCount);
        for (int i = 0; i < ChildCount; ++i)
            t.push_back("item " + std::to_string((static_cast<long long>(i) * 7919) % ChildCount));
        return t;
    }();
    return texts;
}

std::size_t HeapInUse() {
    return mallinfo2().uordblks;
}

// Heap bytes the texts take beyond the string objects (none while they fit in place).
std::size_t TextHeapBytes() {
    std::size_t bytes = 0;
    for (const auto& t : Texts())
        if (t.capacity() > std::string().capacity())
            bytes += t.capacity() + 1;
    return bytes;
}

int CompareText(TTreeNode* a, TTreeNode* b, std::intptr_t) {
    return a->Text().compare(b->Text());
}

void BM_TreeNodes(benchmark::State& state) {
    double bytesPerNode = 0;
    for (auto _ : state) {
        TForm form(nullptr);
        form.SetBounds(0, 0, 400, 600);
        auto* tree = new TCustomTreeView(&form); // owned by the form
        tree->SetAlign(alClient);
        tree->SetParent(&form);
        form.Show();
        QCoreApplication::processEvents();

        TTreeNode* parent = tree->Items()->Add(nullptr, "parent");
        const std::size_t before = HeapInUse();
        for (const std::string& text : Texts()) {
            // what a lazily filled tree sets on each child it adds
            TTreeNode* child = tree->Items()->AddChild(parent, text);
            child->SetImageIndex(0);
            child->SetSelectedIndex(1);
            child->SetHasChildren(text.back() % 2 == 0);
        }
        bytesPerNode = double(HeapInUse() - before - TextHeapBytes()) / ChildCount;
        parent->CustomSort(CompareText, 0);
        parent->Expand(false);
        tree->SetSelected(parent->Item(parent->Count() - 1));
        QCoreApplication::processEvents(); // lays the view out and paints it
        benchmark::DoNotOptimize(tree->Selected());
    }
    state.counters["bytes_per_node"] = bytesPerNode;
    state.counters["node_object_bytes"] = sizeof(TTreeNode);
}
BENCHMARK(BM_TreeNodes)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_QStandardItemModel(benchmark::State& state) {
    double bytesPerItem = 0;
    for (auto _ : state) {
        QTreeView view;
        QStandardItemModel model;
        view.setModel(&model);
        view.setHeaderHidden(true);
        view.setUniformRowHeights(true);
        view.resize(392, 575);
        view.show();
        QCoreApplication::processEvents();

        auto* parent = new QStandardItem("parent"); // owned by the model
        model.appendRow(parent);
        const std::size_t before = HeapInUse();
        for (const std::string& text : Texts())
            parent->appendRow(new QStandardItem(QString::fromStdString(text)));
        bytesPerItem = double(HeapInUse() - before) / ChildCount;
        parent->sortChildren(0);
        view.expand(parent->index());
        const QModelIndex last = parent->child(parent->rowCount() - 1)->index();
        view.setCurrentIndex(last);
        view.scrollTo(last);
        QCoreApplication::processEvents();
        benchmark::DoNotOptimize(view.currentIndex());
    }
    state.counters["bytes_per_node"] = bytesPerItem;
}
BENCHMARK(BM_QStandardItemModel)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
