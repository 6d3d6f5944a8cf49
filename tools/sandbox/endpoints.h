#pragma once

class QString;
class SandboxData;
class SandboxServer;

// Each area of the backend registers its endpoints on the server.
void addAccountEndpoints(SandboxServer& server, SandboxData& data);
void addNotificationEndpoints(SandboxServer& server, SandboxData& data);
void addCacheEndpoints(SandboxServer& server, SandboxData& data);
// User administration; the profile photos lie in `photos`.
void addAdminEndpoints(SandboxServer& server, SandboxData& data, const QString& photos);
