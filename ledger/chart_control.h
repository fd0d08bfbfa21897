#pragma once
// The chart MSC1: fed a table of labels and values, it draws one series of bars, each labelled
// under the axis and valued above the bar. New data replaces what it showed.
#include <QString>
#include <QtCharts/QChartView>
#include <vector>

namespace ledger {

struct ChartPoint {
    QString label;
    double value = 0;
};

class ChartControl : public QChartView {
    Q_OBJECT
public:
    ChartControl(QWidget* parent, const QString& name);

    void setData(const std::vector<ChartPoint>& points);
    const std::vector<ChartPoint>& data() const { return points_; }

private:
    std::vector<ChartPoint> points_;
};

}  // namespace ledger
