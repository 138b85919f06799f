#pragma once

#include <QDialog>
#include <QSize>

class QSpinBox;

// Asks for the width and height in pixels of a saved chart picture.
class ChartSizeDialog : public QDialog
{
    Q_OBJECT
public:
    explicit ChartSizeDialog(const QSize &size, QWidget *parent = nullptr);

    QSize chosenSize() const;

private:
    QSpinBox *m_width;
    QSpinBox *m_height;
};
