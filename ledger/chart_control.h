#pragma once
// The chart MSC1: fed a table of labels and values, it draws one series of bars, each labelled
// under the axis and valued above the bar. New data replaces what it showed. However many
// bars there are, the labels under the axis stay whole: upright while they fit, turned
// upright-on-end when they do not, and beyond that only every second, third... label shows,
// at steps that keep months on a regular pattern. Values show above the bars while they fit;
// pointing at a bar shows a note with its label and value.
#include <QGraphicsRectItem>
#include <QGraphicsSimpleTextItem>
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

    // Every how many bars a label shows under the axis (1: every bar).
    int labelStep() const { return labelStep_; }
    // The note shown over the bar under the pointer ("2011-5：1200.50"); empty when none.
    QString barTip() const;

private:
    // Fits the labels to the width each bar has, once the chart knows its plot area.
    void fitLabels();
    void showBarTip(bool hovered, int index);

    std::vector<ChartPoint> points_;
    int labelStep_ = 1;
    QGraphicsRectItem* tip_ = nullptr;  // belongs to the chart shown
    QGraphicsSimpleTextItem* tipText_ = nullptr;
};

}  // namespace ledger
