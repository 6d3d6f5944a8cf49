#pragma once

class QWidget;

// The no-data picture of the MSL lists, 200 high, centred in its box; its
// picture is named "statusPicture" with the resource in "resource". Owned by
// `parent`.
QWidget* mslNoDataPicture(QWidget* parent);
