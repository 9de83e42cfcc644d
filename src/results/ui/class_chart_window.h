#pragma once
// A classification chart window ("Soil Classification"): the chart picture
// in a picture box, the legend of the chart's regions beside it and an OK
// button that closes the window for good (a later show starts with the bare
// picture). Points are drawn on the picture as they are plotted; the model
// (ClassChart or ClassRob) keeps the ones sent since its last Reset.

#include "results/class_chart.h"

#include <QWidget>

#include <memory>
#include <string>
#include <vector>

class QLabel;
class QPushButton;

namespace sondrix {

class PictureBox;
class Surface;
class UiServices;

enum class ChartKind { Eslami, Robertson };

class ClassChartWindow : public QWidget {
    Q_OBJECT
public:
    // legendNames: one soil name per region of the chart, in region order.
    ClassChartWindow(ChartKind kind, std::vector<std::string> legendNames, std::string programFolder,
                     QWidget* parent = nullptr);
    ~ClassChartWindow() override;

    ChartKind Kind() const { return kind_; }
    ChartPlot& Model() { return *model_; }

    void Plot(float x, float y);
    void PlotAll(const std::vector<PlotPoint>& points);
    void Reset() { model_->Reset(); }
    // Prints the chart (the colour question first) on the printer.
    ChartPlot::PrintOutcome LPrint(Surface& printer, UiServices& ui);

    PictureBox* Picture() const { return picture_; }
    QPushButton* OkButton() const { return ok_; }
    // The legend's name labels, in region order.
    const std::vector<QLabel*>& LegendNames() const { return names_; }
    // The picture file shown, or empty when it was missing.
    const std::string& ShownPicture() const { return shownPicture_; }

signals:
    // OK was pressed: the window is to go.
    void OkPressed();

private:
    void DrawBarePicture();

    ChartKind kind_;
    std::unique_ptr<ChartPlot> model_;
    std::string programFolder_;
    PictureBox* picture_ = nullptr;
    QPushButton* ok_ = nullptr;
    std::vector<QLabel*> names_;
    std::string shownPicture_;
};

} // namespace sondrix
