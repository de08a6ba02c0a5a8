#pragma once

#include <QColor>
#include <QVector>

// Builders of the dose colour tables, entry 0 for the lowest value. Each runs
// once per process, through ThemeManager's shared tables.
QVector<QColor> buildViridisTable();
QVector<QColor> buildInfernoTable();
QVector<QColor> buildPlasmaTable();
QVector<QColor> buildMagmaTable();
QVector<QColor> buildCividisTable();
QVector<QColor> buildGrayscaleTable();
QVector<QColor> buildJetTable();
