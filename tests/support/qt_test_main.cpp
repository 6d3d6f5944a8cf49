// The main of the test programs that need a Qt application object.
#include <gtest/gtest.h>

#include <QApplication>

#include "test_end.h"

int main(int argc, char** argv) {
  // Widget tests run without a display unless the caller chose a platform.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
  }
  QApplication application(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  ::testing::TestEventListeners& listeners = ::testing::UnitTest::GetInstance()->listeners();
  ::testing::TestEventListener* printer = listeners.Release(listeners.default_result_printer());
  listeners.Append(new TestEndSteps);
  if (printer) {
    listeners.Append(printer);
  }
  return RUN_ALL_TESTS();
}
