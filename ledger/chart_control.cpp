#include "ledger/chart_control.h"

#include <QPen>
#include <QtCharts/QCategoryAxis>
#include <QtCharts/QBarSeries>
#include <QtCharts/QBarSet>
#include <QtCharts/QChart>
#include <QtCharts/QValueAxis>
#include <algorithm>
#include <cmath>

#include "ledger/money.h"
#include "platform/fonts.h"

namespace ledger {

namespace {

// A quiet blue that sits on the skins' white and light-grey pages.
const QColor kBar(70, 120, 200);
const QColor kBarBorder(40, 80, 150);
const QColor kText(40, 40, 40);
const QColor kGrid(225, 225, 225);

// Room the axis keeps on each side of a label, in pixels (the chart's own label padding and a
// little air).
constexpr qreal kLabelAir = 10;
// Steps between shown labels: divisors of a year first, then whole years.
constexpr int kSteps[] = {1, 2, 3, 4, 6, 12, 24, 36, 60, 120};

QFont axisFont() { return platform::songTi(9); }
QFont valueFont() { return platform::songTi(8); }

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
    labelStep_ = 1;
    QChart* previous = this->chart();
    QChart* chart = freshChart();
    setChart(chart);
    delete previous;

    auto* set = new QBarSet(QString());
    set->setColor(kBar);
    set->setBorderColor(kBarBorder);
    set->setLabelColor(kText);
    set->setLabelFont(valueFont());
    double low = 0, high = 0;
    for (const ChartPoint& point : points) {
        set->append(point.value);
        low = std::min(low, point.value);
        high = std::max(high, point.value);
    }
    connect(set, &QBarSet::hovered, this, &ChartControl::showBarTip);

    auto* series = new QBarSeries();
    series->append(set);
    series->setLabelsPosition(QAbstractBarSeries::LabelsOutsideEnd);
    series->setLabelsPrecision(12);
    chart->addSeries(series);

    // Bar i stands at x = i; each shown label sits on its bar's centre, and has the room up to
    // the next shown label (a category axis gives each label its range's width).
    auto* categories = new QCategoryAxis();
    categories->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
    categories->setRange(-0.5, double(points.size()) - 0.5);
    categories->setStartValue(-0.5);
    categories->setLabelsFont(axisFont());
    categories->setLabelsColor(kText);
    categories->setGridLineVisible(false);
    chart->addAxis(categories, Qt::AlignBottom);
    series->attachAxis(categories);

    auto* values = new QValueAxis();
    const double span = high - low;
    values->setRange(low < 0 ? low - span * 0.1 : 0, high > 0 ? high + span * 0.12 : (span == 0 ? 1 : 0));
    values->applyNiceNumbers();
    values->setLabelFormat(QStringLiteral("%.2f"));
    values->setLabelsFont(valueFont());
    values->setLabelsColor(kText);
    values->setGridLineColor(kGrid);
    chart->addAxis(values, Qt::AlignLeft);
    series->attachAxis(values);

    tip_ = new QGraphicsRectItem(chart);
    tip_->setBrush(QColor(255, 255, 225));
    tip_->setPen(QPen(kBarBorder));
    tip_->setZValue(10);
    tip_->hide();
    tipText_ = new QGraphicsSimpleTextItem(tip_);
    tipText_->setFont(valueFont());
    tipText_->setBrush(kText);

    fitLabels();
    connect(chart, &QChart::plotAreaChanged, this, &ChartControl::fitLabels);
}

void ChartControl::fitLabels() {
    auto* categories = qobject_cast<QCategoryAxis*>(chart()->axes(Qt::Horizontal).value(0));
    auto* series = qobject_cast<QBarSeries*>(chart()->series().value(0));
    if (!categories || !series) return;
    const int count = int(points_.size());
    // Before the first layout the plot area is unknown; the view's width stands in for it.
    const qreal plotWidth = chart()->plotArea().width() > 0 ? chart()->plotArea().width() : width() * 0.85;
    const qreal perBar = count > 0 ? plotWidth / count : plotWidth;

    const QFontMetricsF axis(axisFont());
    qreal widest = 0;
    for (const ChartPoint& point : points_) widest = std::max(widest, axis.horizontalAdvance(point.label));
    const bool upright = widest + kLabelAir <= perBar;
    const qreal across = upright ? widest : axis.height();  // a label turned on end is one line high
    int step = kSteps[std::size(kSteps) - 1];
    for (int candidate : kSteps)
        if (across + kLabelAir <= perBar * candidate) {
            step = candidate;
            break;
        }

    QStringList labels;
    for (int i = 0; i < count; i += step) {
        QString label = points_[size_t(i)].label;
        // Equal labels would fold into one range; a zero-width tail keeps them apart.
        while (labels.contains(label)) label += QChar(0x200B);
        labels << label;
    }
    // Each change lays the chart out again and so comes back here: change only what differs.
    labelStep_ = step;
    const int angle = upright ? 0 : -90;
    if (categories->labelsAngle() != angle) categories->setLabelsAngle(angle);
    if (categories->categoriesLabels() != labels) {
        for (const QString& old : categories->categoriesLabels()) categories->remove(old);
        for (int k = 0; k < labels.size(); ++k) categories->append(labels[k], double(k) * step);
    }

    const QFontMetricsF value(valueFont());
    qreal widestValue = 0;
    for (const ChartPoint& point : points_)
        widestValue = std::max(widestValue, value.horizontalAdvance(QString::number(point.value, 'g', 12)));
    const bool valuesFit = widestValue + 2 <= perBar;
    series->setLabelsVisible(valuesFit);
    series->setBarWidth(valuesFit ? 0.6 : 0.9);
}

void ChartControl::showBarTip(bool hovered, int index) {
    if (!hovered || index < 0 || index >= int(points_.size())) {
        tip_->hide();
        return;
    }
    const ChartPoint& point = points_[size_t(index)];
    tipText_->setText(point.label + QStringLiteral("：") + moneyTextWithZero(point.value));
    const QRectF text = tipText_->boundingRect();
    tip_->setRect(text.adjusted(-4, -2, 4, 2));
    // Over the top of the bar, kept inside the plot area.
    const QRectF plot = chart()->plotArea();
    const QPointF top = chart()->mapToPosition(QPointF(index, std::max(point.value, 0.0)), chart()->series().value(0));
    const qreal x = std::clamp(top.x() - text.width() / 2, plot.left() + 4, plot.right() - text.width() - 4);
    const qreal y = std::clamp(top.y() - text.height() - 6, plot.top() + 2, plot.bottom() - text.height() - 2);
    tip_->setPos(x, y);
    tip_->show();
}

QString ChartControl::barTip() const { return tip_ && tip_->isVisible() ? tipText_->text() : QString(); }

}  // namespace ledger
