#include "ledger/chart_control.h"

#include <QSet>
#include <QtCharts/QBarCategoryAxis>
#include <QtCharts/QBarSeries>
#include <QtCharts/QBarSet>
#include <QtCharts/QChart>
#include <QtCharts/QValueAxis>
#include <algorithm>

#include "platform/fonts.h"

namespace ledger {

namespace {

// A quiet blue that sits on the skins' white and light-grey pages.
const QColor kBar(70, 120, 200);
const QColor kBarBorder(40, 80, 150);
const QColor kText(40, 40, 40);
const QColor kGrid(225, 225, 225);

// Beyond these many bars the value labels and the upright axis labels no longer fit.
constexpr size_t kValueLabelLimit = 24;
constexpr size_t kUprightLabelLimit = 12;

// Each drawing starts from a chart of its own, so nothing of the one before stays behind.
QChart* freshChart() {
    auto* chart = new QChart();
    chart->legend()->hide();
    chart->setBackgroundBrush(Qt::white);
    chart->setMargins(QMargins(4, 4, 4, 4));
    chart->setAnimationOptions(QChart::NoAnimation);
    return chart;
}

}  // namespace

ChartControl::ChartControl(QWidget* parent, const QString& name) : QChartView(parent) {
    setObjectName(name);
    setRenderHint(QPainter::Antialiasing);
    setChart(freshChart());
}

void ChartControl::setData(const std::vector<ChartPoint>& points) {
    points_ = points;
    QChart* previous = this->chart();
    QChart* chart = freshChart();
    setChart(chart);
    delete previous;

    auto* set = new QBarSet(QString());
    set->setColor(kBar);
    set->setBorderColor(kBarBorder);
    set->setLabelColor(kText);
    set->setLabelFont(platform::songTi(8));
    QStringList labels;
    QSet<QString> seen;
    double low = 0, high = 0;
    for (const ChartPoint& point : points) {
        set->append(point.value);
        // Equal labels would fold into one category; a zero-width tail keeps them apart.
        QString label = point.label;
        while (seen.contains(label)) label += QChar(0x200B);
        seen.insert(label);
        labels << label;
        low = std::min(low, point.value);
        high = std::max(high, point.value);
    }

    auto* series = new QBarSeries();
    series->append(set);
    series->setBarWidth(points.size() > kValueLabelLimit ? 0.9 : 0.6);
    series->setLabelsVisible(points.size() <= kValueLabelLimit);
    series->setLabelsPosition(QAbstractBarSeries::LabelsOutsideEnd);
    series->setLabelsPrecision(12);
    chart->addSeries(series);

    auto* categories = new QBarCategoryAxis();
    categories->append(labels);
    categories->setLabelsFont(platform::songTi(9));
    categories->setLabelsColor(kText);
    categories->setLabelsAngle(points.size() > kUprightLabelLimit ? -60 : 0);
    categories->setGridLineVisible(false);
    chart->addAxis(categories, Qt::AlignBottom);
    series->attachAxis(categories);

    auto* values = new QValueAxis();
    const double span = high - low;
    values->setRange(low < 0 ? low - span * 0.1 : 0, high > 0 ? high + span * 0.12 : (span == 0 ? 1 : 0));
    values->applyNiceNumbers();
    values->setLabelFormat(QStringLiteral("%.2f"));
    values->setLabelsFont(platform::songTi(8));
    values->setLabelsColor(kText);
    values->setGridLineColor(kGrid);
    chart->addAxis(values, Qt::AlignLeft);
    series->attachAxis(values);
}

}  // namespace ledger
