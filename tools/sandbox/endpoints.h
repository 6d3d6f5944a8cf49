#pragma once

class SandboxData;
class SandboxServer;

// Each area of the backend registers its endpoints on the server.
void addAccountEndpoints(SandboxServer& server, SandboxData& data);
void addNotificationEndpoints(SandboxServer& server, SandboxData& data);
void addCacheEndpoints(SandboxServer& server, SandboxData& data);
void addReportEndpoints(SandboxServer& server, SandboxData& data);
