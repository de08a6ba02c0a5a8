#include "RunSetupWidget.h"

#include "AuxilliaryButton.h"
#include "PrimaryButton.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

RunSetupWidget::RunSetupWidget(QWidget* parent)
  : QWidget(parent)
{
  auto* mainLayout = new QVBoxLayout(this);
  mainLayout->setContentsMargins(0, 0, 0, 0);
  mainLayout->setSpacing(0);
  mainLayout->addStretch();

  auto* buttonRow = new QHBoxLayout;
  buttonRow->setSpacing(14);
  settingsButton = new AuxilliaryButton(this, false, true);
  settingsButton->setIconId(ButtonIcon::Settings);
  settingsButton->setFixedSize(40, 40);
  settingsButton->setToolTip(QStringLiteral("settings"));
  buttonRow->addWidget(settingsButton, 0, Qt::AlignLeft);
  buttonRow->addStretch();
  runButton = new PrimaryButton(QStringLiteral("RUN ▶"), this);
  runButton->setFixedHeight(40);
  buttonRow->addWidget(runButton, 0, Qt::AlignRight);
  mainLayout->addLayout(buttonRow);

  connect(runButton, &QPushButton::clicked, this, [this] {
    emit requestDetectorRegeneration();
    if (configurationLocked)
      return;
    configurationLocked = true;
    emit runRequested();
  });
}
