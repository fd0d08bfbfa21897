// The editable grid page on the expense table: opening it over 100k records (the recordset
// opened and the grid filled and shown), and saving 10k grid rows (every cell converted and
// checked, the table rewritten, the atomic batch committed).
#include <QApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include "bench/support/app_data.h"
#include "platform/controls.h"
#include "platform/flexgrid.h"
#include "platform/msgbox.h"
#include "shell/editable_grid_page.h"
#include "store/connection.h"
#include "store/data_control.h"

namespace {

shell::GridPageParams expensePage() {
    shell::GridPageParams p;
    p.grid = QStringLiteral("ms2");
    p.editor = QStringLiteral("tx2");
    p.loadSource = "zcb";
    p.cols = 8;
    p.widths = {{1150}, {1150}, {1150}, {1150}, {1150}, {1150}, {3900}};
    p.headers = {"编号", "时间", "项目", "付款人", "金额", "账户", "备注"};
    p.addTestTo = 7;
    p.ownTable = "zcb";
    p.requiredThrough = 6;
    return p;
}

// A folder with a data.dll whose zcb holds `records` expenses; the store points at it.
class Folder {
public:
    explicit Folder(int records) {
        qhbench::makeAppData(dir_.path().toStdString());
        qhbench::addRows("zcb", records, [](int i) {
            const std::string date =
                std::to_string(2025 + i % 2) + "-" + std::to_string(1 + i % 12) + "-" + std::to_string(1 + i % 28);
            return std::vector<std::string>{std::to_string(i), date, "餐饮", "本人", std::to_string(i % 500) + ".5",
                                            "现金", "午饭", std::to_string(i + 1)};
        });
    }
    ~Folder() { store::closeAllDatabases(); }

private:
    QTemporaryDir dir_;
};

struct Page {
    platform::Frame frame{nullptr, QStringLiteral("Frame2")};
    store::DataControl adodc1;
    shell::EditableGridPage page{&frame, adodc1, expensePage()};
    Page() {
        platform::placeTwips(&frame, 120, 1680, 11655, 6255);
        frame.show();
    }
};

void BM_OpenGridPage100k(benchmark::State& state) {
    Folder folder(100000);
    Page page;
    for (auto _ : state) {
        page.page.LoadGridFromRecordset();
        QApplication::processEvents();
    }
    if (page.page.grid()->rows() != 100001) state.SkipWithError("the grid did not load every record");
}
BENCHMARK(BM_OpenGridPage100k)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_SaveGridPage10k(benchmark::State& state) {
    Folder folder(10000);
    Page page;
    page.page.LoadGridFromRecordset();
    platform::ScopedMsgResponder boxes;
    for (auto _ : state) page.page.RewriteTableFromGrid();
    if (boxes.count() == 0 || boxes.last().text != "保存成功") state.SkipWithError("the save failed");
}
BENCHMARK(BM_SaveGridPage10k)->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
