// 100,000 children under one node: add them, sort them by text, open the node in a shown
// (offscreen) view and select the last child; the same work on a QStandardItemModel beside it.
// Destroying each side's tree is timed apart from that work.
#include "qt/PeerFactory.h"
#include "vcl/ComCtrls.h"
#include "vcl/Forms.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QStandardItemModel>
#include <QTreeView>

#include <malloc.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

namespace shelltree {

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

// Destroys what one iteration built outside the timed work, and adds the time it took to the
// teardown counter: a figure of its own, since neither side's listing depends on it.
class Teardown {
public:
    explicit Teardown(benchmark::State& state) : state_(state) {}
    ~Teardown() {
        state_.counters["teardown_ms"] =
            benchmark::Counter(seconds_ * 1000, benchmark::Counter::kAvgIterations);
    }

    template <typename... Owners> void operator()(Owners&... owners) {
        state_.PauseTiming();
        const auto start = std::chrono::steady_clock::now();
        (owners.reset(), ...);
        seconds_ += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        state_.ResumeTiming();
    }

private:
    benchmark::State& state_;
    double seconds_ = 0;
};

void BM_TreeNodes(benchmark::State& state) {
    double bytesPerNode = 0;
    Teardown teardown(state);
    for (auto _ : state) {
        auto form = std::make_unique<TForm>(nullptr);
        form->SetBounds(0, 0, 400, 600);
        auto* tree = new TCustomTreeView(form.get()); // owned by the form
        tree->SetAlign(alClient);
        tree->SetParent(form.get());
        form->Show();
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
        teardown(form);
    }
    state.counters["bytes_per_node"] = bytesPerNode;
    state.counters["node_object_bytes"] = sizeof(TTreeNode);
}
BENCHMARK(BM_TreeNodes)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_QStandardItemModel(benchmark::State& state) {
    double bytesPerItem = 0;
    Teardown teardown(state);
    for (auto _ : state) {
        auto model = std::make_unique<QStandardItemModel>();
        auto view = std::make_unique<QTreeView>();
        view->setModel(model.get());
        view->setHeaderHidden(true);
        view->setUniformRowHeights(true);
        view->resize(392, 575);
        view->show();
        QCoreApplication::processEvents();

        auto* parent = new QStandardItem("parent"); // owned by the model
        model->appendRow(parent);
        const std::size_t before = HeapInUse();
        for (const std::string& text : Texts())
            parent->appendRow(new QStandardItem(QString::fromStdString(text)));
        bytesPerItem = double(HeapInUse() - before) / ChildCount;
        parent->sortChildren(0);
        view->expand(parent->index());
        const QModelIndex last = parent->child(parent->rowCount() - 1)->index();
        view->setCurrentIndex(last);
        view->scrollTo(last);
        QCoreApplication::processEvents();
        benchmark::DoNotOptimize(view->currentIndex());
        teardown(view, model); // the view first, so that it does not watch the model go
    }
    state.counters["bytes_per_node"] = bytesPerItem;
}
BENCHMARK(BM_QStandardItemModel)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

} // namespace shelltree

int main(int argc, char** argv) {
    using namespace shelltree;
    InstallPeerFactory(&QtPeerFactory());
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
