// The sandbox backend: a real loopback server with SQLite data and demo
// accounts, for running the application locally.
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QHostAddress>
#include <iostream>

#include "endpoints.h"
#include "outbox.h"
#include "quit_on_terminate.h"
#include "sandbox_data.h"
#include "sandbox_server.h"
#include "seed_crowd.h"
#include "sntp_responder.h"

// Everything is built on the stack in order of dependence: data and outbox before the server whose
// handlers refer to them, so the server is destroyed first. Ends with 1 when the setup fails.
int main(int argc, char** argv) {
  QCoreApplication application(argc, argv);
  QCommandLineParser parser;
  parser.addHelpOption();
  const QCommandLineOption database("db", "The SQLite file (created and seeded when new).", "path",
                                    "sandbox.sqlite");
  // The default path needs applicationDirPath, which works only once the application object
  // exists.
  const QCommandLineOption accounts(
      "accounts", "The demo accounts to seed.", "path",
      QDir(QCoreApplication::applicationDirPath()).filePath("demo_accounts.json"));
  const QCommandLineOption uploads(
      "uploads", "The folder of uploaded photos (default: \"uploads\" beside the SQLite file).",
      "path");
  const QCommandLineOption photos(
      "photos", "The photos given to the seeded accounts.", "path",
      QDir(QCoreApplication::applicationDirPath()).filePath("seed_photos"));
  const QCommandLineOption port("port", "The HTTP port (0: a free one).", "port", "0");
  const QCommandLineOption sntpPort("sntp-port", "The SNTP port (0: a free one).", "port", "0");
  const QCommandLineOption crowd(
      "crowd", "Adds that many colleagues and pharmacies, for trying long lists.", "count", "0");
  const QCommandLineOption rows(
      "rows", "Answers every list of rows with that many, its own repeated, for timing screens.",
      "count", "0");
  parser.addOptions({database, accounts, uploads, photos, port, sntpPort, crowd, rows});
  // Ends the process itself for --help or an unknown option, so the code below sees only options
  // that parsed.
  parser.process(application);

  // The setup reports failure by exceptions, for example an outbox folder that cannot be made; the
  // handler at the end turns them into one line and exit code 1.
  try {
    // With --db /tmp/demo/s.sqlite and no --uploads this gives /tmp/demo/uploads. A relative
    // database path is resolved against the working directory.
    const QString uploadDir =
        parser.isSet(uploads) ? parser.value(uploads)
                              : QFileInfo(parser.value(database)).absoluteDir().filePath("uploads");
    SandboxData data(parser.value(database), uploadDir);
    // Comes before the endpoints, because some of them seed rows for the accounts while they are
    // being added.
    data.prepare(parser.value(accounts), parser.value(photos));

    // Mailed messages land beside the database.
    Outbox outbox(QFileInfo(parser.value(database)).absoluteDir().filePath("outbox"));

    SandboxServer server;
    server.setUploadDir(data.uploadDir());
    // A text that is not a number converts to 0, the same as the default.
    server.setRepeatedRows(parser.value(rows).toInt());
    addAccountEndpoints(server, data);
    addSignUpEndpoints(server, data, outbox);
    addNotificationEndpoints(server, data);
    addCacheEndpoints(server, data);
    addMslFieldReportEndpoints(server, data);
    addReportDatabaseEndpoints(server, data);
    // Profile photos lie beside the database.
    addAdminEndpoints(server, data,
                      QFileInfo(parser.value(database)).absoluteDir().filePath("photos"), outbox);
    addHomeEndpoints(server, data);
    addProfileEndpoints(server, data);
    addReportEndpoints(server, data);
    addAnalysisEndpoints(server, data);
    addSurveyEndpoints(server, data);
    addMslEndpoints(server, data);
    addMslTrainingEndpoints(server, data);
    addPlanEndpoints(server, data);
    addDrugStoreEndpoints(server, data);
    addFeedbackEndpoints(server, data);
    addItemsAndGalleryEndpoints(server, data);
    addVacationEndpoints(server, data);
    addNeedsEndpoints(server, data);
    addAnnouncementEndpoints(server, data);
    addInvoiceEndpoints(server, data);
    addPharmacyEndpoints(server, data);
    addExportEndpoints(server, data);
    // After the endpoints: they make the tables the crowd fills.
    seedCrowd(data, parser.value(crowd).toInt());
    // Listens only after the endpoints and their tables are complete, so no request meets half a
    // setup. The result is the port really taken, with 0 for failure; a port text that does not
    // convert becomes 0 and asks for a free one.
    const quint16 httpPort = server.listen(QHostAddress::LocalHost, parser.value(port).toUShort());
    if (httpPort == 0) {
      std::cerr << "sandbox: cannot listen on the HTTP port" << std::endl;
      return 1;
    }
    SntpResponder sntp;
    if (!sntp.listen(parser.value(sntpPort).toUShort())) {
      std::cerr << "sandbox: cannot listen on the SNTP port" << std::endl;
      return 1;
    }
    quitOnTerminate(application);
    // Printed once both ports are taken. With port 0 this line is where a caller learns the chosen
    // numbers, and std::endl flushes it at once even into a pipe.
    std::cout << "sandbox ready api=http://127.0.0.1:" << httpPort
              << " sntp=127.0.0.1:" << sntp.port() << std::endl;
    // Runs inside the try block so that the server, data and SNTP responder live as long as the
    // event loop.
    return QCoreApplication::exec();
  } catch (const std::exception& error) {
    std::cerr << "sandbox: " << error.what() << std::endl;
    return 1;
  }
}
