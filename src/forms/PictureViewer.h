#pragma once

#include "PictureLoader.h"
#include "Platform.h"

#include <QDialog>

class QLabel;
class QPushButton;
class QScrollBar;

namespace dorvane {

/// The picture viewer: the field's picture at its natural size on black, with scroll bars
/// when it is larger than the window.
class PictureViewer : public QDialog
{
    Q_OBJECT

public:
    PictureViewer(const Picture &picture, Platform &platform, QWidget *parent = nullptr);

    QLabel *picture() const { return m_picture; }
    QScrollBar *horizontalScroll() const { return m_horizontal; }
    QScrollBar *verticalScroll() const { return m_vertical; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    void place(QWidget *widget, int left, int top, int width, int height);
    int pixels(int twips) const;
    int twips(int pixels) const;

    Platform &m_platform;
    double m_dpi;
    QLabel *m_picture = nullptr;
    QScrollBar *m_horizontal = nullptr;
    QScrollBar *m_vertical = nullptr;
    QPushButton *m_corner = nullptr;
};

} // namespace dorvane
