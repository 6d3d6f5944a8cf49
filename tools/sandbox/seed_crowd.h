#pragma once

class SandboxData;

// A crowded company for trying long lists: `count` more colleagues of the
// demo company (no password opens them; one in ten a team leader) and `count` more pharmacies, added
// once (a second start with the same count adds nothing). Never part of the
// plain demo data: only the --crowd option asks for it.
void seedCrowd(SandboxData& data, int count);
