/*
 * Tears down the singleton clients of the servers; disposing goes through Inst(), so it must
 * precede the release, which would otherwise be followed by fresh instances.
 */
#include "shell/net/ServerClients.h"

#include "shell/net/LobbyWSCnt.h"
#include "shell/net/LoginMgr.h"
#include "shell/net/MemberApiCnt.h"
#include "shell/net/PayApiCnt.h"

namespace tandu::testing {

void ReleaseServerClients() {
    MemberApiCnt::Release();
    LoginMgr::Release();
    LobbyWSCnt::Release();
    PayApiCnt::Release();
}

void LetGoOfServerClients() {
    LobbyWSCnt::Inst().Dispose();
    MemberApiCnt::Inst().Dispose();
    PayApiCnt::Inst().Dispose();
    ReleaseServerClients();
}

}  // namespace tandu::testing
