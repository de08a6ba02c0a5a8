/*
 * Lets the user define particles by Z and A or by a Geant4 name, checks them against Geant4's own
 * tables, and keeps them in CustomParticleStore. Edits to Z, A or the standard name, and tab
 * changes, lead to onValidate, which asks ionAdvice or standardNameAdvice for a verdict, shows it
 * and enables or disables Save. onSave repeats the check on the values it is about to store.
 * Saving, deleting and renaming write straight to the store and then rebuild the list from it, so
 * the list holds no state of its own beyond the record ids. Geant4's particle tables must be
 * filled before the dialog is useful.
 */
#include "CustomParticleDialog.h"

#include "CustomParticleStore.h"
#include "StoreProblemLabel.h"
#include "DialogTheme.h"
#include "PrimaryButton.h"
#include "ThemeStyleSheets.h"

#include "G4IonTable.hh"
#include "G4ParticleDefinition.hh"
#include "G4ParticleTable.hh"
#include "G4SystemOfUnits.hh"

#include <QCompleter>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QSpinBox>
#include <QTabWidget>
#include <QUuid>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// Ordered by atomic number without gaps, since symbolOf uses Z - 1 as the index: entry 0 is H and
// entry 117 is Og.
const char* const elementSymbols[] = {
  "H",  "He", "Li", "Be", "B",  "C",  "N",  "O",  "F",  "Ne", "Na", "Mg", "Al", "Si", "P",  "S",  "Cl", "Ar",
  "K",  "Ca", "Sc", "Ti", "V",  "Cr", "Mn", "Fe", "Co", "Ni", "Cu", "Zn", "Ga", "Ge", "As", "Se", "Br", "Kr",
  "Rb", "Sr", "Y",  "Zr", "Nb", "Mo", "Tc", "Ru", "Rh", "Pd", "Ag", "Cd", "In", "Sn", "Sb", "Te", "I",  "Xe",
  "Cs", "Ba", "La", "Ce", "Pr", "Nd", "Pm", "Sm", "Eu", "Gd", "Tb", "Dy", "Ho", "Er", "Tm", "Yb", "Lu", "Hf",
  "Ta", "W",  "Re", "Os", "Ir", "Pt", "Au", "Hg", "Tl", "Pb", "Bi", "Po", "At", "Rn", "Fr", "Ra", "Ac", "Th",
  "Pa", "U",  "Np", "Pu", "Am", "Cm", "Bk", "Cf", "Es", "Fm", "Md", "No", "Lr", "Rf", "Db", "Sg", "Bh", "Hs",
  "Mt", "Ds", "Rg", "Cn", "Nh", "Fl", "Mc", "Lv", "Ts", "Og"};

// Outside 1 to 118 the number itself stands in for the symbol, so the array is never read out of
// bounds.
QString symbolOf(int z)
{
  if (z >= 1 && z <= 118)
    return QString::fromLatin1(elementSymbols[z - 1]);
  return QString::number(z);
}

// Gives a remark for a few well-known ions and an empty string for the rest. The texts begin with
// their own spaces and dash, so ionAdvice can append the result without testing it.
QString ionNote(int z, int a)
{
  struct Note
  {
    int z, a;
    const char* text;
  };
  static const Note notes[] = {
    {6, 12, "  — classic carbon-ion therapy beam"}, {8, 16, "  — oxygen-ion therapy candidate"},
    {1, 1, "  — proton (also available as built-in)"}, {2, 4, "  — alpha / ⁴He"},
    {26, 56, "  — common heavy-ion test beam (iron)"}, {92, 238, "  — uranium (heavy-ion research)"}};
  for (const Note& note : notes) {
    if (note.z == z && note.a == a)
      return QString::fromUtf8(note.text);
  }
  return QString();
}

// Finds characters below the space (0x20), such as tabs and line breaks. The space itself passes.
bool hasControlCharacter(const QString& text)
{
  return std::any_of(text.begin(), text.end(), [](QChar c) { return c.unicode() < 0x20; });
}

} // namespace

// Lists the particle table's names, sorted without regard to case, for the completer. The list is
// built once and shared by later dialogs, so particles registered after that do not appear in it.
// An empty result is not kept as final: the next call reads the table again.
const QStringList& geant4ParticleNames()
{
  static QStringList names;
  if (!names.isEmpty())
    return names;
  G4ParticleTable::G4PTblDicIterator* it = G4ParticleTable::GetParticleTable()->GetIterator();
  // The iterator belongs to the table and may stand anywhere, so it must be rewound first. The
  // argument true makes it skip general ions, which have their own tab.
  it->reset(true);
  while ((*it)())
    names.append(QString::fromStdString(it->key()));
  std::sort(names.begin(), names.end(),
            [](const QString& a, const QString& b) { return QString::compare(a, b, Qt::CaseInsensitive) < 0; });
  return names;
}

CustomParticleDialog::CustomParticleDialog(QWidget* parent)
  : QDialog(parent)
{
  setWindowTitle(QStringLiteral("Add Particle"));
  setMinimumWidth(420);
  const QStringList& names = geant4ParticleNames();

  auto* layout = new QVBoxLayout(this);
  // The order of the tabs matters: onValidate and onSave tell them apart by index, 0 for the ion
  // and 1 for the standard name.
  tabs = new QTabWidget(this);

  auto* ionTab = new QWidget;
  auto* ionForm = new QFormLayout(ionTab);
  zSpin = new QSpinBox;
  zSpin->setRange(1, 118);
  zSpin->setValue(6);
  zSpin->setMinimumWidth(80);
  aSpin = new QSpinBox;
  aSpin->setRange(1, 300);
  aSpin->setValue(12);
  aSpin->setMinimumWidth(80);
  chargeSpin = new QSpinBox;
  chargeSpin->setRange(-1, 118);
  // -1 is a marker for the default charge, not a negative ion. onSave and ionAdvice both test for
  // it.
  chargeSpin->setValue(-1);
  chargeSpin->setMinimumWidth(80);
  chargeSpin->setToolTip(QStringLiteral(
    "Enter -1 for default charge (+Z), 0 for neutral, or 1..Z for a specific charge state."));
  chargeLabel = new QLabel(QStringLiteral("Charge state:"), this);
  ionNameEdit = new QLineEdit;
  ionNameEdit->setPlaceholderText(QStringLiteral("e.g. C-12"));
  ionForm->addRow(QStringLiteral("Z:"), zSpin);
  ionForm->addRow(QStringLiteral("A:"), aSpin);
  ionForm->addRow(chargeLabel, chargeSpin);
  ionForm->addRow(QStringLiteral("Display name:"), ionNameEdit);
  tabs->addTab(ionTab, QStringLiteral("Ion (Z/A)"));

  auto* standardTab = new QWidget;
  auto* standardForm = new QFormLayout(standardTab);
  standardNameEdit = new QLineEdit;
  standardNameEdit->setPlaceholderText(QStringLiteral("proton, e-, pi+, opticalphoton, ..."));
  auto* completer = new QCompleter(names, standardNameEdit);
  completer->setCaseSensitivity(Qt::CaseInsensitive);
  // Matching anywhere in the name lets "nu_e" also offer "anti_nu_e". The completer only suggests;
  // the text in the field is what gets validated.
  completer->setFilterMode(Qt::MatchContains);
  standardNameEdit->setCompleter(completer);
  standardDisplayEdit = new QLineEdit;
  standardForm->addRow(QStringLiteral("GEANT4 name:"), standardNameEdit);
  standardForm->addRow(QStringLiteral("Display name:"), standardDisplayEdit);
  tabs->addTab(standardTab, QStringLiteral("Standard name"));
  layout->addWidget(tabs);

  statusLabel = new QLabel(QStringLiteral("Enter values to validate"), this);
  statusLabel->setWordWrap(true);
  layout->addWidget(statusLabel);
  layout->addWidget(new QLabel(QStringLiteral("Saved particles:"), this));
  savedList = new QListWidget(this);
  layout->addWidget(savedList);
  storeProblemLabel = new StoreProblemLabel(this);
  layout->addWidget(storeProblemLabel);

  auto* buttons = new QHBoxLayout;
  saveButton = new PrimaryButton(QStringLiteral("Save"), this);
  deleteButton = new PrimaryButton(QStringLiteral("Delete"), this);
  renameButton = new PrimaryButton(QStringLiteral("Rename"), this);
  auto* closeButton = new PrimaryButton(QStringLiteral("Close"), this);
  closeButton->setObjectName(QStringLiteral("closeButton"));
  buttons->addWidget(saveButton);
  buttons->addWidget(deleteButton);
  buttons->addWidget(renameButton);
  buttons->addStretch();
  buttons->addWidget(closeButton);
  layout->addLayout(buttons);

  // Connected after the starting values and tabs are set, so building the dialog does not trigger
  // validation on half-made widgets. Z has its own slot because the charge limit must follow it
  // before the check runs.
  connect(zSpin, QOverload<int>::of(&QSpinBox::valueChanged), this, &CustomParticleDialog::onZChanged);
  connect(aSpin, QOverload<int>::of(&QSpinBox::valueChanged), this, &CustomParticleDialog::onValidate);
  connect(standardNameEdit, &QLineEdit::textChanged, this, &CustomParticleDialog::onValidate);
  connect(tabs, &QTabWidget::currentChanged, this, &CustomParticleDialog::onValidate);
  connect(renameButton, &QPushButton::clicked, this, &CustomParticleDialog::onRenameSelected);
  connect(saveButton, &QPushButton::clicked, this, &CustomParticleDialog::onSave);
  connect(deleteButton, &QPushButton::clicked, this, &CustomParticleDialog::onDeleteSelected);
  // Changes reach the store as they are made, so closing has nothing left to save or undo.
  connect(closeButton, &QPushButton::clicked, this, &QDialog::accept);

  applyDialogPalette(this);
  useBoldTabTitles(tabs);
  tabs->setStyleSheet(tabWidgetWithLabels());
  savedList->setStyleSheet(ThemeStyleSheets::listWidget());
  for (QSpinBox* spin : {zSpin, aSpin, chargeSpin})
    spin->setStyleSheet(ThemeStyleSheets::spinBox());
  for (QLineEdit* edit : {ionNameEdit, standardNameEdit, standardDisplayEdit})
    edit->setStyleSheet(ThemeStyleSheets::lineEdit());

  // Needs every input, the status label and the Save button to exist. It replaces the opening
  // prompt with the verdict on the default ion, Z=6 and A=12.
  onValidate();
  refreshSavedList();
}

void CustomParticleDialog::onModeChanged() {}

void CustomParticleDialog::onZChanged(int z)
{
  // A charge state above Z does not exist: fall back to the default charge.
  if (chargeSpin->value() > z)
    chargeSpin->setValue(-1);
  // Lowering the maximum first would make the spin box clamp the value instead of resetting it.
  // With charge 7 and Z going from 8 to 6, clamping would leave 6, while the order used here gives
  // -1.
  chargeSpin->setMaximum(z);
  onValidate();
}

// Judges an ion and composes the status text. Errors return at once; warnings only add to the text
// and still allow saving. Z and A come from the caller, but the charge is read from the spin box.
// ok is set at the very end, after Geant4 has supplied the ion.
CustomParticleDialog::Advice CustomParticleDialog::ionAdvice(int z, int a) const
{
  Advice advice;
  // Equality passes, as hydrogen needs it: Z=1 with A=1 is a bare proton.
  if (a < z) {
    advice.error = QStringLiteral("A must be ≥ Z (nucleons ≥ protons)");
    return advice;
  }
  if (a > 999) {
    advice.error = QStringLiteral("A > 999 is not supported by GEANT4");
    return advice;
  }
  const QString ionName = QStringLiteral("%1-%2").arg(symbolOf(z)).arg(a);
  // A rough mass from A alone: A=12 gives 12 × 931.494 = 11177.9, shown as ~11178 MeV. The mass
  // Geant4 reports is added further down.
  QString text = QStringLiteral("%1  (Z=%2 A=%3)  ~%4 MeV").arg(ionName).arg(z).arg(a).arg(a * 931.494, 0, 'f', 0);
  text += ionNote(z, a);

  QStringList warnings;
  // For Z=6 the limit is 3 × 6 + 10 = 28, so A=29 is the first to warn. This test stands apart
  // from the chain below, so two warnings can meet: Z=1 with A=14 gets this one and the hydrogen
  // one.
  if (a > 3 * z + 10)
    warnings << QStringLiteral("Very neutron-rich (beyond GEANT4’s usual CreateAllIon range). May lack good nuclear data.");
  if (z > 99)
    warnings << QStringLiteral("Super-heavy element. Stopping powers and nuclear data are thinner in many physics lists.");
  else if (z == 1 && a > 3)
    warnings << QStringLiteral("Exotic hydrogen isotope. GEANT4 has dedicated particles only up to tritium.");
  else if (z == 2 && a >= 5)
    warnings << QStringLiteral("Exotic helium isotope. Common ones are ³He and ⁴He (alpha).");
  if (!warnings.isEmpty())
    text += QStringLiteral("\n⚠ ") + warnings.join(QLatin1Char(' '));

  const int charge = chargeSpin->value();
  if (charge == -1)
    text += QStringLiteral("\nCharge will default to +%1 (fully stripped).").arg(z);
  else if (charge == 0)
    text += QStringLiteral("\nNeutral atom (charge 0).");
  else
    text += QStringLiteral("\nCharge state: %1+").arg(charge);

  // Asks for the ground state. Geant4 creates an ion that is not yet in its table, so a check can
  // add an entry there. A null result means the ion cannot be used and turns the verdict into an
  // error, whatever text has been gathered.
  const G4ParticleDefinition* ion = G4IonTable::GetIonTable()->GetIon(z, a, 0);
  if (ion == nullptr) {
    advice.error = QStringLiteral("GEANT4 could not create this ion");
    return advice;
  }
  // Geant4 returns values in its internal units; dividing by a unit gives the number in that unit.
  text += QStringLiteral("\nGEANT4 mass: %1 MeV").arg(ion->GetPDGMass() / MeV, 0, 'f', 1);
  advice.ok = true;
  advice.text = text;
  return advice;
}

// Looks a name up in the particle table and describes what it finds. Empty, overlong and unknown
// names are errors. A particle that is a poor choice for a beam gets a warning but stays valid, so
// the user can still save it.
CustomParticleDialog::Advice CustomParticleDialog::standardNameAdvice(const QString& rawName)
{
  Advice advice;
  const QString name = rawName.trimmed();
  if (name.isEmpty()) {
    advice.error = QStringLiteral("Enter a particle name");
    return advice;
  }
  if (name.size() > 64) {
    advice.error = QStringLiteral("Name too long (max 64 characters)");
    return advice;
  }
  // The lookup is exact and case-sensitive, unlike the completer: "Proton" is not found, "proton"
  // is.
  const G4ParticleDefinition* particle = G4ParticleTable::GetParticleTable()->FindParticle(name.toStdString());
  if (particle == nullptr) {
    advice.error = QStringLiteral("'%1' not found in the GEANT4 particle table").arg(name);
    return advice;
  }
  const QString particleName = QString::fromStdString(particle->GetParticleName());
  QString text = QStringLiteral("%1\nPDG %2   mass %3 MeV   charge %4")
                   .arg(particleName)
                   .arg(particle->GetPDGEncoding())
                   .arg(particle->GetPDGMass() / MeV, 0, 'f', 3)
                   .arg(particle->GetPDGCharge() / eplus, 0, 'f', 0);

  // Lowered here so that the comparisons below can use lower-case words whatever case the table
  // uses.
  const QString type = QString::fromStdString(particle->GetParticleType()).toLower();
  const QString subType = QString::fromStdString(particle->GetParticleSubType()).toLower();
  const bool stable = particle->GetPDGStable();
  // The table keeps lifetimes in its internal unit (ns); the advice speaks
  // seconds, so convert once and compare and show in seconds only.
  const double lifetimeSeconds = particle->GetPDGLifeTime() / s;

  // The first matching branch decides, so the order ranks the reasons. An antiquark is reported as
  // a quark and not as an antiparticle, because the quark test comes first. Adding a broad test
  // near the top would hide the ones after it.
  QString warning;
  if (type.contains(QLatin1String("quark")) || name.contains(QLatin1String("quark"), Qt::CaseInsensitive)
      || name == QLatin1String("gluon")) {
    warning = QStringLiteral("Quarks/gluons are confined and never appear as free primary beams. They hadronize "
                             "immediately; expect empty or unstable runs.");
  } else if (particle->IsShortLived()) {
    warning = QStringLiteral("Marked short-lived. GEANT4 usually does not track these as primaries; they decay or "
                             "disappear at the vertex.");
  } else if (name.contains(QLatin1String("hyper"), Qt::CaseInsensitive)) {
    warning = QStringLiteral("Hypernucleus (contains strange quarks). Produced only as secondaries in real "
                             "experiments. As a primary beam you will typically see no hits or an immediate decay.");
  } else if (!stable && lifetimeSeconds > 0 && lifetimeSeconds < 1e-12) {
    warning = QStringLiteral("Extremely short lifetime (~%1 s). Will decay at the production point.")
                .arg(lifetimeSeconds, 0, 'e', 1);
  } else if (name.startsWith(QLatin1String("anti_")) && !name.contains(QLatin1String("neutrino"))) {
    warning = QStringLiteral("Antiparticle. Possible in specialised experiments, but rare as a routine primary beam.");
  } else if (subType.contains(QLatin1String("resonance")) || name.contains(QLatin1Char('*'))
             || name.contains(QLatin1Char('('))) {
    warning = QStringLiteral("Resonance or excited state. Decays extremely quickly; poor choice for a primary beam.");
  }

  // Compared with the name exactly as typed after trimming.
  static const QStringList common = {
    QStringLiteral("proton"), QStringLiteral("neutron"), QStringLiteral("e-"),   QStringLiteral("e+"),
    QStringLiteral("gamma"),  QStringLiteral("mu-"),     QStringLiteral("mu+"),  QStringLiteral("pi+"),
    QStringLiteral("pi-"),    QStringLiteral("pi0"),     QStringLiteral("kaon+"), QStringLiteral("kaon-"),
    QStringLiteral("deuteron"), QStringLiteral("triton"), QStringLiteral("alpha"), QStringLiteral("He3")};
  // A warning outranks the approving lines. pi0 is in the common list, yet its lifetime of roughly
  // 1e-16 s is below 1e-12 s, so the lifetime warning is shown. An unstable particle between the
  // two limits, such as lambda at about 2.6e-10 s, gets neither a warning nor an approval, only
  // its data.
  if (!warning.isEmpty())
    text += QStringLiteral("\n⚠ ") + warning;
  else if (common.contains(name))
    text += QStringLiteral("\n✓ Common, well-validated primary beam particle.");
  else if (type == QLatin1String("nucleus") || type == QLatin1String("ion"))
    text += QStringLiteral("\n✓ Nucleus/ion — usually better created on the Ion tab for charge-state control.");
  else if (stable || lifetimeSeconds > 1e-8)
    text += QStringLiteral("\n✓ Reasonably long-lived; usable as a primary.");

  advice.ok = true;
  advice.text = text;
  return advice;
}

// Checks the visible tab only and sets the status text, its colour and the Save button together.
// It stores nothing, so it can run on every keystroke.
void CustomParticleDialog::onValidate()
{
  Advice advice;
  if (tabs->currentIndex() == 0) {
    advice = ionAdvice(zSpin->value(), aSpin->value());
    // Shows the name onSave will use if the field stays blank, such as 6-12 for Z=6 and A=12. Keep
    // the two formats alike.
    if (advice.ok && ionNameEdit->text().isEmpty())
      ionNameEdit->setPlaceholderText(QStringLiteral("%1-%2").arg(zSpin->value()).arg(aSpin->value()));
  } else {
    advice = standardNameAdvice(standardNameEdit->text());
  }
  if (!advice.ok) {
    statusLabel->setStyleSheet(QStringLiteral("color: red;"));
    statusLabel->setText(advice.error.isEmpty() ? QStringLiteral("Invalid") : advice.error);
    saveButton->setEnabled(false);
    return;
  }
  // The warning sign in the text is what selects amber over green; the advice carries no separate
  // flag. Rewording a warning without the sign would show it as approved.
  statusLabel->setStyleSheet(advice.text.contains(QStringLiteral("⚠")) ? QStringLiteral("color: #b8860b;")
                                                                        : QStringLiteral("color: green;"));
  statusLabel->setText(advice.text.isEmpty() ? QStringLiteral("Valid") : advice.text);
  saveButton->setEnabled(true);
}

// Builds a record from the visible tab, checks it again and stores it. The Geant4 specification is
// the trimmed particle name, or "ion Z A" with an optional charge. A blank display name falls back
// to the particle name or to Z-A.
void CustomParticleDialog::onSave()
{
  CustomParticle particle;
  // A fresh id on each save means that saving the same values twice does not reuse the earlier
  // record's id.
  particle.id = QUuid::createUuid().toString(QUuid::WithoutBraces);
  // Stays -1 for a standard particle; the ion branch overwrites it.
  particle.charge = -1;
  Advice check;
  if (tabs->currentIndex() == 1) {
    particle.geant4Spec = standardNameEdit->text().trimmed();
    particle.displayName = standardDisplayEdit->text().trimmed();
    if (particle.displayName.isEmpty())
      particle.displayName = particle.geant4Spec;
    check = standardNameAdvice(particle.geant4Spec);
  } else {
    const int z = zSpin->value();
    const int a = aSpin->value();
    const int q = chargeSpin->value();
    particle.displayName = ionNameEdit->text().trimmed();
    if (particle.displayName.isEmpty())
      particle.displayName = QStringLiteral("%1-%2").arg(z).arg(a);
    particle.charge = q;
    // A fully stripped ion and the default charge are the same thing to Geant4, so both leave the
    // charge out: Z=6, A=12 with charge 6 or -1 gives "ion 6 12".
    if (q == z || q < 0) {
      particle.geant4Spec = QStringLiteral("ion %1 %2").arg(z).arg(a);
    } else {
      // The suffix keeps charge states of one ion apart in the list. Charge 4 on the same ion with
      // no name entered gives "6-12 (4+)" and "ion 6 12 4"; charge 0 also comes this way and is
      // written out.
      particle.displayName += QStringLiteral(" (%1+)").arg(q);
      particle.geant4Spec = QStringLiteral("ion %1 %2 %3").arg(z).arg(a).arg(q);
    }
    check = ionAdvice(z, a);
  }
  // The kernel must know the particle as it will be stored; the button may
  // still be enabled from an earlier entry.
  if (!check.ok) {
    statusLabel->setStyleSheet(QStringLiteral("color: red;"));
    statusLabel->setText(check.error.isEmpty() ? QStringLiteral("Invalid") : check.error);
    saveButton->setEnabled(false);
    return;
  }
  if (particle.id.isEmpty() || particle.displayName.isEmpty() || particle.geant4Spec.isEmpty())
    return;
  CustomParticleStore::instance().addOrUpdate(particle);
  lastSavedId = particle.id;
  refreshSavedList();
  // Set after the list is rebuilt and replaces the advice text. The colour stays as the last
  // validation left it.
  statusLabel->setText(QStringLiteral("Saved: ") + particle.displayName);
}

void CustomParticleDialog::onDeleteSelected()
{
  const QListWidgetItem* item = savedList->currentItem();
  // With nothing selected there is no record to act on, so the click is ignored.
  if (item == nullptr)
    return;
  // The hidden id picks the record, since two saved particles may show the same text.
  CustomParticleStore::instance().remove(item->data(Qt::UserRole).toString());
  refreshSavedList();
}

// Rebuilds the list from the store, at start and after each change made here. Clearing deletes the
// old items, so item pointers taken earlier are invalid afterwards and the selection is lost.
void CustomParticleDialog::refreshSavedList()
{
  savedList->clear();
  for (const CustomParticle& particle : CustomParticleStore::instance().particles()) {
    auto* item = new QListWidgetItem(particle.displayName + QStringLiteral("  (") + particle.geant4Spec
                                     + QLatin1Char(')'));
    // Delete and rename find the record through this id, so an item without it could not be acted
    // on.
    item->setData(Qt::UserRole, particle.id);
    savedList->addItem(item);
  }
  // Read after every change as well as at start, so the label follows the store's latest state.
  storeProblemLabel->showProblem(CustomParticleStore::instance().problem());
}

void CustomParticleDialog::onRenameSelected()
{
  const QListWidgetItem* item = savedList->currentItem();
  if (item == nullptr)
    return;
  // Copied out before the input dialog opens, so the later steps do not depend on the list item.
  const QString id = item->data(Qt::UserRole).toString();
  // Recovers the display name from the item's text by cutting at the first two spaces and bracket.
  // "C-12 (4+)  (ion 6 12 4)" gives "C-12 (4+)", because the charge suffix has a single space
  // before its bracket.
  const QString current = item->text().section(QStringLiteral("  ("), 0, 0).trimmed();
  bool accepted = false;
  const QString answer = QInputDialog::getText(this, QStringLiteral("Rename particle"), QStringLiteral("Display name:"),
                                               QLineEdit::Normal, current, &accepted);
  // A blank answer counts as a cancel, so a particle cannot lose its name here.
  if (!accepted || answer.trimmed().isEmpty())
    return;
  const QString name = answer.trimmed();
  // Measured after trimming, so spaces around the name do not count towards the 64.
  if (name.size() > 64) {
    QMessageBox::warning(this, QStringLiteral("Name too long"),
                         QStringLiteral("Display name must be 64 characters or fewer."), QMessageBox::Ok);
    return;
  }
  // Trimming has already removed tabs and line breaks at the ends; this catches those inside the
  // name, for instance from pasted text.
  if (hasControlCharacter(name)) {
    QMessageBox::warning(this, QStringLiteral("Invalid name"), QStringLiteral("Name contains invalid characters."),
                         QMessageBox::Ok);
    return;
  }
  // Passes just the id and the new name, so a charge suffix added by onSave survives only if the
  // user leaves it in the text.
  CustomParticleStore::instance().rename(id, name);
  refreshSavedList();
}
