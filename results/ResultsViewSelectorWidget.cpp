/*
 * Offers the dose viewer and the histogram as an exclusive pair of buttons and passes a click on
 * either one on as viewSelected, with the button's id.
 */
#include "ResultsViewSelectorWidget.h"

#include "PrimaryButton.h"
#include "ResultType.h"

#include <QButtonGroup>
#include <QVBoxLayout>

ResultsViewSelectorWidget::ResultsViewSelectorWidget(QWidget* parent)
  : QWidget(parent)
{
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(6);

  m_group = new QButtonGroup(this);
  m_group->setExclusive(true);

  const Result::Type offered[] = {Result::DoseViewer, Result::Histogram};
  int position = 0;
  for (Result::Type type : offered) {
    auto* button = new PrimaryButton(resultTypeName(type), this);
    button->setCheckable(true);
    if (position == 0)
      button->setChecked(true);
    layout->addWidget(button);
    // The position serves as the view number only while the offered types stand in enumeration
    // order from 0.
    m_group->addButton(button, position);
    ++position;
  }

  connect(m_group, &QButtonGroup::idClicked, this, &ResultsViewSelectorWidget::viewSelected);
}
