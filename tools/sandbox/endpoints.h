#pragma once

class Outbox;
class QString;
class SandboxData;
class SandboxServer;

// Each area of the backend registers its endpoints on the server.
void addAccountEndpoints(SandboxServer& server, SandboxData& data);
void addNotificationEndpoints(SandboxServer& server, SandboxData& data);
void addCacheEndpoints(SandboxServer& server, SandboxData& data);
void addHomeEndpoints(SandboxServer& server, SandboxData& data);
void addProfileEndpoints(SandboxServer& server, SandboxData& data);
// The doctor directory; after addCacheEndpoints, whose doctors table it uses.
void addSurveyEndpoints(SandboxServer& server, SandboxData& data);
// Sign-up, the e-mail check by a code and the password recovery mail through
// the outbox.
void addSignUpEndpoints(SandboxServer& server, SandboxData& data, Outbox& outbox);
void addReportDatabaseEndpoints(SandboxServer& server, SandboxData& data);
// User administration; the profile photos lie in `photos`, a new account's
// password goes out through the outbox.
void addAdminEndpoints(SandboxServer& server,
                       SandboxData& data,
                       const QString& photos,
                       Outbox& outbox);
void addReportEndpoints(SandboxServer& server, SandboxData& data);
// Every report of a doctor and a representative's last six months.
void addAnalysisEndpoints(SandboxServer& server, SandboxData& data);
// The MSL work: activities and assessments by quartile; after
// addReportDatabaseEndpoints, whose colleague it assesses.
void addMslEndpoints(SandboxServer& server, SandboxData& data);
// The MSL trainings of the representatives and the company's MSL staff; after
// addReportDatabaseEndpoints, whose colleague is one of the trainees.
void addMslTrainingEndpoints(SandboxServer& server, SandboxData& data);
// The MSL field reports, with more doctors for the zones the directory lacks;
// after addCacheEndpoints and before addSurveyEndpoints, which completes
// every doctor.
void addMslFieldReportEndpoints(SandboxServer& server, SandboxData& data);
// The own and team plans, with seed plans of the demo representative and MSL.
void addPlanEndpoints(SandboxServer& server, SandboxData& data);
// The drug stores, pharmacies, products and invoice uploads.
void addDrugStoreEndpoints(SandboxServer& server, SandboxData& data);
// The company's feedback with likes and PDF attachments.
void addFeedbackEndpoints(SandboxServer& server, SandboxData& data);
// The product catalogue and the gallery, with their painted files.
void addItemsAndGalleryEndpoints(SandboxServer& server, SandboxData& data);
// Leave requests and their decisions.
void addVacationEndpoints(SandboxServer& server, SandboxData& data);
// Needs requests, over the notifications.
void addNeedsEndpoints(SandboxServer& server, SandboxData& data);
// The management of one's own announcements; after addHomeEndpoints, whose
// announcements table it uses.
void addAnnouncementEndpoints(SandboxServer& server, SandboxData& data);
// The invoice check, the pages of invoices and their decisions, the stored
// invoice PDFs; after addDrugStoreEndpoints, whose tables it uses.
void addInvoiceEndpoints(SandboxServer& server, SandboxData& data);
// The pharmacy registration and the regions of a zone; after
// addDrugStoreEndpoints, whose tables it uses.
void addPharmacyEndpoints(SandboxServer& server, SandboxData& data);
// The invoice export and the regions and items of a period; after
// addInvoiceEndpoints, whose invoices it exports.
void addExportEndpoints(SandboxServer& server, SandboxData& data);
