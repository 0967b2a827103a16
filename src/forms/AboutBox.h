#pragma once

#include "Platform.h"

#include <QDialog>

#include <string>

namespace dorvane {

/// The captions column of the about box: the operating mode, "Free Memory:" and
/// "Math Co-processor:", one per line.
std::string aboutInfoCaptions(const SystemInfo &info);

/// The values column of the about box: an empty line beside the operating mode, the free
/// memory as "<kilobytes> KB" and "Present" or "None" for the floating-point unit.
std::string aboutInfoValues(const SystemInfo &info);

/// The about box: the program's artwork and three facts about the running system, read afresh
/// each time the box is created.
class AboutBox : public QDialog
{
    Q_OBJECT

public:
    explicit AboutBox(Platform &platform, QWidget *parent = nullptr);

protected:
    void showEvent(QShowEvent *event) override;

private:
    void place(QWidget *widget, int left, int top, int width, int height);

    Platform &m_platform;
};

} // namespace dorvane
