/*
 * Shows two spin boxes that start at the given size and returns their values as a QSize.
 * chosenSize() reads the boxes whichever button closed the dialog, so the caller must check for
 * acceptance first.
 */
#include "ChartSizeDialog.h"

#include "print/PrintContent.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QPushButton>
#include <QSpinBox>

ChartSizeDialog::ChartSizeDialog(const QSize &size, QWidget *parent)
    : QDialog(parent)
    , m_width(new QSpinBox)
    , m_height(new QSpinBox)
{
    setObjectName(QStringLiteral("fVelicinaGrafikona"));
    setWindowTitle(tr("Veličina grafikona"));
    m_width->setObjectName(QStringLiteral("sbSirina"));
    m_height->setObjectName(QStringLiteral("sbVisina"));
    for (QSpinBox *box : {m_width, m_height}) {
        // The range has to be set before the values: a new QSpinBox allows 0 to 99, so a width of
        // 800 would be cut to 99.
        box->setRange(ChartSize::Min, ChartSize::Max);
        box->setSuffix(tr(" piksela"));
    }
    m_width->setValue(size.width());
    m_height->setValue(size.height());
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    buttons->button(QDialogButtonBox::Ok)->setText(tr("U redu"));
    buttons->button(QDialogButtonBox::Cancel)->setText(tr("Otkaži"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto *layout = new QFormLayout(this);
    // The boxes were made without a parent; adding them to the layout makes the dialog their
    // owner.
    layout->addRow(tr("Širina:"), m_width);
    layout->addRow(tr("Visina:"), m_height);
    layout->addRow(buttons);
}

QSize ChartSizeDialog::chosenSize() const
{
    return QSize(m_width->value(), m_height->value());
}
