// Renders every widget of the kit in the default theme to PNG files, so that a
// reviewer can see them without running the program.
//   widgets_gallery [output folder]   (default: <build>/gallery)
#include "AuxilliaryButton.h"
#include "PrimaryButton.h"
#include "SidePanelWidget.h"
#include "TavoCheckBox.h"
#include "TavoGridControl.h"
#include "TavoMessageBox.h"
#include "TavoVector3Control.h"
#include "ThemeManager.h"
#include "ThemeStyleSheets.h"

#include <QApplication>
#include <QDir>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLayout>
#include <QStandardPaths>
#include <QTextStream>
#include <QVBoxLayout>

#include <memory>

namespace {

// A page in the theme's colours, as the program's pages are. Through the
// palette rather than a style sheet, so that it reaches the children that fill
// their background from it (the side panel).
std::unique_ptr<QWidget> makePage()
{
  auto page = std::make_unique<QWidget>();
  page->setAutoFillBackground(true);
  // Starts from the page's own palette, so that the roles not set here keep their colours.
  QPalette palette = page->palette();
  palette.setColor(QPalette::Window, ThemeManager::instance()->primary());
  palette.setColor(QPalette::WindowText, ThemeManager::instance()->secondary());
  page->setPalette(palette);
  return page;
}

// The label has no parent yet; adding it to a page's layout hands it to that page, which then
// deletes it.
QLabel* caption(const QString& text)
{
  auto* label = new QLabel(text);
  label->setStyleSheet(ThemeStyleSheets::labelAndComboBox());
  return label;
}

// Pages shrink to their content; message boxes are shown, so that they take
// the size they give themselves when they open.
bool save(QWidget& widget, const QDir& folder, const QString& name, bool fitToContent = true)
{
  if (fitToContent) {
    widget.adjustSize();
  } else {
    widget.show();
    // Lets the events caused by show() run, so that the box has finished opening before it is
    // grabbed.
    QApplication::processEvents();
  }
  // Applies pending layout changes at once; otherwise they would wait for the event loop, and the
  // picture could show children at old positions.
  if (QLayout* layout = widget.layout())
    layout->activate();
  const QString path = folder.filePath(name + QStringLiteral(".png"));
  // grab() renders the widget into a pixmap, which works for the pages too although they are never
  // shown. save() returns false if the file cannot be written.
  const bool saved = widget.grab().save(path);
  QTextStream(stdout) << (saved ? "wrote " : "FAILED ") << path << '\n';
  return saved;
}

// Sets one variant of the button in each cell of a grid. The layout is built on the page, so each
// button added becomes the page's child and is deleted with it once the caller drops the returned
// pointer.
std::unique_ptr<QWidget> primaryButtons()
{
  auto page = makePage();
  auto* layout = new QGridLayout(page.get());
  layout->addWidget(new PrimaryButton(QStringLiteral("Simulation")), 0, 0);
  auto* accent = new PrimaryButton(QStringLiteral("RUN"));
  accent->setAccent();
  layout->addWidget(accent, 0, 1);
  auto* unpadded = new PrimaryButton(QStringLiteral("No padding"));
  unpadded->disablePadding();
  layout->addWidget(unpadded, 0, 2);
  auto* checked = new PrimaryButton(QStringLiteral("Histogram"));
  // Has to come before setChecked, which has no effect on a button that is not checkable.
  checked->setCheckable(true);
  checked->setChecked(true);
  layout->addWidget(checked, 1, 0);
  auto* disabled = new PrimaryButton(QStringLiteral("Disabled"));
  disabled->setEnabled(false);
  layout->addWidget(disabled, 1, 1);
  auto* withIcon = new PrimaryButton;
  withIcon->setIconId(ButtonIcon::Discard);
  withIcon->setFixedSize(40, 40);
  layout->addWidget(withIcon, 1, 2);
  return page;
}

// Draws one row per colour scheme. The constructor flags follow from the row number: row 0 sets
// neither, row 1 the last one and row 2 the one before it, so the order of the scheme names must
// match.
std::unique_ptr<QWidget> auxilliaryButtons()
{
  auto page = makePage();
  auto* layout = new QGridLayout(page.get());
  const QStringList schemes = {QStringLiteral("plain"), QStringLiteral("inverted"), QStringLiteral("accent")};
  for (int row = 0; row < schemes.size(); ++row) {
    layout->addWidget(caption(schemes[row]), row, 0);
    // The icons are cast from plain integers, so this bound has to follow the ButtonIcon values.
    // Column 0 holds the caption, so icon 10 lands in column 11, and columns 12 and 13 stay free
    // for the two extra buttons.
    for (int icon = 0; icon <= 10; ++icon) {
      auto* button = new AuxilliaryButton(nullptr, row == 2, row == 1);
      button->setIconId(static_cast<ButtonIcon>(icon));
      button->setFixedSize(40, 40);
      layout->addWidget(button, row, icon + 1);
    }
    // Disabled and wide versions of one icon per scheme.
    auto* disabled = new AuxilliaryButton(nullptr, row == 2, row == 1);
    disabled->setIconId(ButtonIcon::Save);
    disabled->setFixedSize(40, 40);
    disabled->setEnabled(false);
    layout->addWidget(disabled, row, 12);
    auto* wide = new AuxilliaryButton(nullptr, row == 2, row == 1);
    wide->setIconId(ButtonIcon::Focus);
    wide->setFixedSize(80, 40);
    layout->addWidget(wide, row, 13);
  }
  return page;
}

// Stacks an unchecked, a checked and a disabled checked box, so that the three states can be
// compared in one picture.
std::unique_ptr<QWidget> checkBoxes()
{
  auto page = makePage();
  auto* layout = new QVBoxLayout(page.get());
  layout->addWidget(new TavoCheckBox(QStringLiteral("Navigate to the simulation page")));
  auto* checked = new TavoCheckBox(QStringLiteral("Navigate to the results page"));
  checked->setChecked(true);
  layout->addWidget(checked);
  auto* disabled = new TavoCheckBox(QStringLiteral("Disabled, checked"));
  disabled->setChecked(true);
  disabled->setEnabled(false);
  layout->addWidget(disabled);
  return page;
}

std::unique_ptr<QWidget> vectorControls()
{
  auto page = makePage();
  auto* layout = new QHBoxLayout(page.get());
  auto* position = new TavoVector3Control;
  // The long z value appears in its six-digit form, 1.23457e+06, and so shows how wide text fits
  // the field.
  position->setValue(G4ThreeVector(12.5, -3, 1234567.89));
  layout->addWidget(caption(QStringLiteral("Position:")));
  layout->addWidget(position);
  auto* direction = new TavoVector3Control;
  // Comes before setValue, so that the direction is entered with the axis rule already in force.
  direction->setDirectionMode();
  direction->setValue(G4ThreeVector(0, 0, 1));
  layout->addWidget(caption(QStringLiteral("Direction:")));
  layout->addWidget(direction);
  return page;
}

std::unique_ptr<QWidget> gridControls()
{
  auto page = makePage();
  auto* layout = new QGridLayout(page.get());
  const G4ThreeVector counts[] = {{1, 1, 1}, {4, 3, 2}, {30, 1, 1}, {15, 15, 15}, {100, 100, 100}, {10, 10, 1}};
  int index = 0;
  for (const G4ThreeVector& count : counts) {
    auto* control = new TavoGridControl;
    control->setValue(count);
    // Fills rows of three in order: index 4, the 100 x 100 x 100 grid, goes to row 1, column 1.
    layout->addWidget(control, index / 3, index % 3);
    ++index;
  }
  return page;
}

std::unique_ptr<QWidget> sidePanels()
{
  auto page = makePage();
  // The fixed height holds when save() calls adjustSize(), so the panels are drawn 300 pixels high
  // rather than shrunk to their contents.
  page->setFixedHeight(300);
  auto* layout = new QHBoxLayout(page.get());
  auto* unfolded = new SidePanelWidget(nullptr, QStringLiteral("Scene Info:"));
  auto* option = new TavoCheckBox(QStringLiteral("Show trajectories"));
  option->setChecked(true);
  unfolded->contentLayout->addWidget(option);
  unfolded->contentLayout->addWidget(new PrimaryButton(QStringLiteral("Export")));
  // Takes up the spare height, which keeps the box and the button at the top of the panel.
  unfolded->contentLayout->addStretch();
  layout->addWidget(unfolded);
  auto* folded = new SidePanelWidget(nullptr, QStringLiteral("Result Types:"));
  folded->contentLayout->addWidget(new PrimaryButton(QStringLiteral("Histogram")));
  // Folded only after it has been filled, so the picture shows a collapsed panel that does have
  // contents.
  folded->collapse();
  layout->addWidget(folded);
  // Takes up spare width on the right, so that the panels stay together on the left.
  layout->addStretch();
  return page;
}

} // namespace

// Returns 0 only when every picture was written, and 1 when the folder cannot be created or a save
// fails.
int main(int argc, char** argv)
{
  QStandardPaths::setTestModeEnabled(true); // the theme manager writes settings
  // Qt picks its platform when QApplication is constructed, so the variable must be set before
  // that. A platform the user has chosen is left alone.
  if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
    qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  // Precedes the first page, because makePage() and caption() read the theme's colours and style
  // sheets while they build.
  ThemeManager::instance()->setTheme(2);

  const QStringList arguments = QCoreApplication::arguments();
  // Read after QApplication has removed Qt's own options, so that entry 1 is the first argument
  // meant for this program.
  const QDir folder(arguments.size() > 1 ? arguments[1] : QStringLiteral(SORVIK_GALLERY_DIR));
  // mkpath also creates missing parent folders, and succeeds if the folder is already there.
  if (!QDir().mkpath(folder.absolutePath())) {
    QTextStream(stderr) << "cannot create " << folder.absolutePath() << '\n';
    return 1;
  }

  // The &= operator does not short-circuit, so a failed picture is remembered and the others are
  // still drawn. Each page is a temporary that lives until its save() call has returned.
  bool ok = true;
  ok &= save(*primaryButtons(), folder, QStringLiteral("primary_buttons"));
  ok &= save(*auxilliaryButtons(), folder, QStringLiteral("auxilliary_buttons"));
  ok &= save(*checkBoxes(), folder, QStringLiteral("check_boxes"));
  ok &= save(*vectorControls(), folder, QStringLiteral("vector_controls"));
  ok &= save(*gridControls(), folder, QStringLiteral("grid_controls"));
  ok &= save(*sidePanels(), folder, QStringLiteral("side_panels"));

  TavoMessageBox warning(nullptr, false);
  warning.setContent(QStringLiteral("Save failed"),
                     QStringLiteral("The configuration could not be written to the chosen file. "
                                    "Check that the folder exists and is writable."),
                     QStringLiteral("\u26A0\uFE0F"), false);
  ok &= save(warning, folder, QStringLiteral("message_box_warning"), false);

  TavoMessageBox toast(nullptr, true);
  toast.setContent(QStringLiteral("Run"), QStringLiteral("Run completed."), QString(), true);
  ok &= save(toast, folder, QStringLiteral("message_box_toast"), false);

  return ok ? 0 : 1;
}
