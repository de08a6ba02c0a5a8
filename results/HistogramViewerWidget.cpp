#include "HistogramViewerWidget.h"

#include <QVBoxLayout>

HistogramViewerWidget::HistogramViewerWidget(QWidget* parent)
  : QWidget(parent)
{
  setAutoFillBackground(true);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
  m_mainLayout = new QVBoxLayout(this);
  m_mainLayout->setSpacing(10);
  m_mainLayout->setContentsMargins(0, 0, 0, 0);
}

void HistogramViewerWidget::rebuildChart()
{
}
