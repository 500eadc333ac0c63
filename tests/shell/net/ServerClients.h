#pragma once

namespace tandu::testing {

/// Unbinds the server clients, so that the next access builds fresh ones that read the settings of then.
void ReleaseServerClients();

/// At the end of a test: the lobby hangs up, each client lets go of its transport and the thread under it, and all
/// are unbound. A later test in the process finds neither their threads nor their servers.
void LetGoOfServerClients();

}  // namespace tandu::testing
