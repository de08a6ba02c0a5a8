/*
 * Lays out the home page and colours its two text lines. The constructor creates every widget and
 * leaves the navigation buttons unconnected; MainWidget connects them through the accessors and
 * takes the run-setup panel from the public runSetupWidget pointer. The texts are fixed at
 * construction, while the colours are set again by applyTheme on each themeChanged signal.
 */
#include "ButtonWidget.h"

#include "AboutTexts.h"
#include "HydrogenAtomWidget.h"
#include "PrimaryButton.h"
#include "RunSetupWidget.h"
#include "ThemeManager.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

ButtonWidget::ButtonWidget(QWidget* parent) : QWidget(parent)
{
  m_simulationButton = new PrimaryButton(this);
  m_resultsButton = new PrimaryButton(this);
  m_spareButton1 = new PrimaryButton(this);
  m_spareButton2 = new PrimaryButton(this);

  auto* layout = new QVBoxLayout;
  auto* header = new QHBoxLayout;

  // Made without a parent it has Qt's default size, 640 x 480; the emblem is
  // a tenth of that.
  m_emblem = new HydrogenAtomWidget;
  m_emblem->setFixedSize(qRound(m_emblem->width() / 10.0), qRound(m_emblem->height() / 10.0));
  header->addWidget(m_emblem, 1);

  auto* titleColumn = new QVBoxLayout;
  titleColumn->setSpacing(0);

  m_titleLabel = new QLabel(homeTitleText(), this);
  QFont titleFont = m_titleLabel->font();
  titleFont.setPointSize(30);
  titleFont.setWeight(75);
  titleFont.setItalic(true);
  m_titleLabel->setFont(titleFont);
  m_titleLabel->setAlignment(Qt::AlignLeft);
  // A vertical policy of Maximum lets the label grow no taller than its size hint, so the title
  // and the credit line stay close together.
  m_titleLabel->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Maximum);
  titleColumn->addWidget(m_titleLabel);

  m_creditLabel = new QLabel(homeCreditText(currentLocalYear()), this);
  QFont creditFont = m_creditLabel->font();
  creditFont.setPointSize(10);
  creditFont.setItalic(true);
  m_creditLabel->setFont(creditFont);
  m_creditLabel->setAlignment(Qt::AlignLeft);
  m_creditLabel->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Maximum);
  titleColumn->addWidget(m_creditLabel);
  titleColumn->addSpacing(5);

  header->addLayout(titleColumn);
  layout->addLayout(header);

  auto* buttonRow = new QHBoxLayout;
  m_simulationButton->setText(QStringLiteral("SIMULATION"));
  m_resultsButton->setText(QStringLiteral("RESULTS"));
  // The spare buttons carry no text and cannot be clicked, but they still take their places in the
  // row.
  m_spareButton1->setEnabled(false);
  m_spareButton2->setEnabled(false);
  runSetupWidget = new RunSetupWidget(this);
  buttonRow->addWidget(m_simulationButton);
  buttonRow->addWidget(m_resultsButton);
  buttonRow->addWidget(m_spareButton1);
  buttonRow->addWidget(m_spareButton2);
  layout->addLayout(buttonRow);
  layout->addWidget(runSetupWidget);

  setAutoFillBackground(true);
  // Installing the layout also makes this page the parent, and so the owner, of the emblem, which
  // was created without one.
  setLayout(layout);
  connect(ThemeManager::instance(), &ThemeManager::themeChanged, this, &ButtonWidget::applyTheme);
  // The signal reports only later changes, so the present colours are applied once here, after
  // both labels exist.
  applyTheme();
}

void ButtonWidget::applyTheme()
{
  const ThemeManager* theme = ThemeManager::instance();
  QPalette palette = this->palette();
  // One palette copy serves both labels: setPalette stores its own copy, so changing WindowText
  // again below leaves the title's colour alone.
  palette.setBrush(QPalette::WindowText, theme->secondary());
  m_titleLabel->setPalette(palette);
  palette.setBrush(QPalette::WindowText, theme->tertiary());
  m_creditLabel->setPalette(palette);
}
