/*
 * Drives a running server through its TLS ports and checks the lobby login, the heartbeat answer
 * and the push that follows a paid order. Each test first takes a player from Login, because the
 * lobby login needs that player's Uid. The lobby side then goes through OpenLobby, SendLogin and a
 * Read of the result before other frames are exchanged. Writes and reads block, so a test has to
 * read the replies in the order in which the server sends them.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include <boost/asio/connect.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/ssl.hpp>
#include <boost/beast/websocket.hpp>
#include <boost/beast/websocket/ssl.hpp>

#include "ServerFixture.h"
#include "shell/net/records/Lobby.h"
#include "shell/net/records/PayMessages.h"
#include "shell/net/records/WebApiProtocol.h"
#include "standin/server/ServerCore.h"

namespace standin::testing {
namespace {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace websocket = beast::websocket;
using tcp = asio::ip::tcp;

// The lobby and the pay server over their own sockets, as the game reaches them.
class Sockets : public ServerTest {
protected:
    /// Opens a web socket to the lobby over TLS, checking the server's certificate and its name, "localhost", as the
    /// game does.
    void OpenLobby() {
        // The verify mode and the trusted certificate go on the context before the stream exists,
        // since an SSL object takes over its context's verify mode when it is created.
        tls_.set_verify_mode(asio::ssl::verify_peer);
        tls_.load_verify_file(server_->CertificateFile().string());
        socket_.emplace(io_, tls_);
        tcp::resolver resolver(io_);
        asio::connect(beast::get_lowest_layer(*socket_),
                      resolver.resolve("127.0.0.1", std::to_string(server_->Ports().lobby)));
        SSL_set_tlsext_host_name(socket_->next_layer().native_handle(), "localhost");
        socket_->next_layer().set_verify_callback(asio::ssl::host_name_verification("localhost"));
        socket_->next_layer().handshake(asio::ssl::stream_base::client);
        socket_->handshake("localhost", "/");
        socket_->text(true);
    }
    void Send(const MessageContract& message) { socket_->write(asio::buffer(engine::ToJson(message))); }
    // Blocks until one whole message has arrived. A reply that a test leaves unread is returned by
    // the next call in place of the one expected there.
    MessageContract Read() {
        beast::flat_buffer buffer;
        socket_->read(buffer);
        return ReadReply<MessageContract>(beast::buffers_to_string(buffer.data()));
    }
    /// The lobby login of `player`, whose business account is `name` with the password "pw".
    void SendLogin(const TestPlayer& player, const std::string& name) {
        BaseLoginContract login{.LoginModel = 0,
                                .Uid = std::stoll(*player.login.Uid),
                                .AccountName = name,
                                .Password = "pw",
                                .AgentID = 0,
                                .LoginIP = ""};
        Send(MakeLobbyMessage(player.login.Uid, BaseContractType::Login, login, server_->SignKey(), 0));
    }
    void CloseLobby() { socket_->close(websocket::close_code::normal); }

    // The context and the TLS settings are declared before the stream that refers to them, so they
    // are destroyed after it.
    asio::io_context io_;
    asio::ssl::context tls_{asio::ssl::context::tls_client};
    std::optional<websocket::stream<beast::ssl_stream<tcp::socket>>> socket_;
};

TEST_F(Sockets, TheLobbyLogsInOverTlsWithTheBusinessAccountAndAnswersHeartbeats) {
    const TestPlayer player = Login("socketeer", "pw");
    OpenLobby();
    SendLogin(player, "socketeer");
    const MessageContract result = Read();
    ASSERT_EQ(result.ContractType, BaseContractType::LoginResult);
    EXPECT_EQ(ReadReply<LoginResultContract>(*result.Body).Result, 1);
    // Unlike the login, which is stamped 0, a frame sent after it carries the server's time.
    Send(
        MakeLobbyMessage(player.login.Uid, BaseContractType::HeartBeat, std::nullopt, server_->SignKey(), ServerNow()));
    EXPECT_EQ(Read().ContractType, BaseContractType::HeartBeat);
    CloseLobby();
}

TEST_F(Sockets, AnOrderPaidWhileThePlayerIsInTheLobbyIsPushedAtOnce) {
    const TestPlayer player = Login("payer", "pw");
    HttpsClient pay(server_->CertificateFile(), "https://localhost:" + std::to_string(server_->Ports().pay));
    ASSERT_EQ(pay.Post("/FrontInfo/GetInfo", R"("")").status, 200) << pay.error;
    const KzrPayCreatederRequest request{
        .GoodsID = 100201, .GameId = 1, .ServerId = 1, .RoleId = player.login.RoleId, .ChannelID = 1, .Pay_Type = 5};
    const auto envelope =
        MakeWebRequest(WebApiProtocol::DORV_GetKzrPAYOrder, engine::ToJson(request), server_->SignKey(), ServerNow());
    // The reply has two layers of JSON: the envelope, and in its Data the order's own reply as
    // text. An envelope without Data is read as an empty object.
    const HttpReply reply = pay.Post("/WebApi/ProcessBusiness", engine::ToJson(envelope), player.token);
    const auto order = ReadReply<KzrPayCreatederResponse>(ReadReply<WebResponseData>(reply.body).Data.value_or("{}"));
    ASSERT_EQ(order.Code, 0) << reply.body;
    EXPECT_EQ(pay.Post("/Login/login", "{}").status, 404) << "logins belong to the business server";

    OpenLobby();
    SendLogin(player, "payer");
    // Taking the login result off the socket here leaves the push as the next frame to read.
    ASSERT_EQ(Read().ContractType, BaseContractType::LoginResult);

    ASSERT_TRUE(server_->ConfirmPayment(*order.OrderID));
    EXPECT_FALSE(server_->ConfirmPayment(*order.OrderID));
    const MessageContract push = Read();
    EXPECT_EQ(push.ContractType, ContractType::MallPurchased2Lobby);
    const auto body = ReadReply<MallPurchased2LobbyDto>(push.Body.value_or("{}"));
    EXPECT_EQ(body.RoleID, std::stoll(*player.login.RoleId));
    CloseLobby();
}

}  // namespace
}  // namespace standin::testing
