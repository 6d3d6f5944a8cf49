#pragma once

class QWidget;

// A data grid over a few sample doctors: a hidden identifier, two frozen columns, a sorted
// column, coloured cells, a wrapped note, markup shown as written and a summary line.
QWidget* dataGridSample();
