#pragma once

class QWidget;

// The one-time-code boxes: empty, partly filled and complete.
QWidget* codeFieldSamples();
