#include <gtest/gtest.h>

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
class Sockets : public ServerTest {};

TEST_F(Sockets, TheLobbyLogsInOverTlsWithTheBusinessAccountAndAnswersHeartbeats) {
    const TestPlayer player = Login("socketeer", "pw");
    asio::io_context io;
    asio::ssl::context tls(asio::ssl::context::tls_client);
    tls.set_verify_mode(asio::ssl::verify_peer);
    tls.load_verify_file(server_->CertificateFile().string());
    websocket::stream<beast::ssl_stream<tcp::socket>> socket(io, tls);
    tcp::resolver resolver(io);
    asio::connect(beast::get_lowest_layer(socket),
                  resolver.resolve("127.0.0.1", std::to_string(server_->Ports().lobby)));
    SSL_set_tlsext_host_name(socket.next_layer().native_handle(), "localhost");
    socket.next_layer().set_verify_callback(asio::ssl::host_name_verification("localhost"));
    socket.next_layer().handshake(asio::ssl::stream_base::client);
    socket.handshake("localhost", "/");
    socket.text(true);

    const auto exchange = [&](const MessageContract& message) {
        socket.write(asio::buffer(engine::ToJson(message)));
        beast::flat_buffer buffer;
        socket.read(buffer);
        return ReadReply<MessageContract>(beast::buffers_to_string(buffer.data()));
    };
    BaseLoginContract login{.LoginModel = 0,
                            .Uid = std::stoll(*player.login.Uid),
                            .AccountName = "socketeer",
                            .Password = "pw",
                            .AgentID = 0,
                            .LoginIP = ""};
    const MessageContract result =
        exchange(MakeLobbyMessage(player.login.Uid, BaseContractType::Login, login, server_->SignKey(), 0));
    ASSERT_EQ(result.ContractType, BaseContractType::LoginResult);
    EXPECT_EQ(ReadReply<LoginResultContract>(*result.Body).Result, 1);
    const MessageContract beat = exchange(
        MakeLobbyMessage(player.login.Uid, BaseContractType::HeartBeat, std::nullopt, server_->SignKey(), ServerNow()));
    EXPECT_EQ(beat.ContractType, BaseContractType::HeartBeat);
    socket.close(websocket::close_code::normal);
}

TEST_F(Sockets, AnOrderPaidWhileThePlayerIsInTheLobbyIsPushedAtOnce) {
    const TestPlayer player = Login("payer", "pw");
    HttpsClient pay(server_->CertificateFile(), "https://localhost:" + std::to_string(server_->Ports().pay));
    ASSERT_EQ(pay.Post("/FrontInfo/GetInfo", R"("")").status, 200) << pay.error;
    const KzrPayCreatederRequest request{
        .GoodsID = 100201, .GameId = 1, .ServerId = 1, .RoleId = player.login.RoleId, .ChannelID = 1, .Pay_Type = 5};
    const auto envelope =
        MakeWebRequest(WebApiProtocol::DORV_GetKzrPAYOrder, engine::ToJson(request), server_->SignKey(), ServerNow());
    const HttpReply reply = pay.Post("/WebApi/ProcessBusiness", engine::ToJson(envelope), player.token);
    const auto order = ReadReply<KzrPayCreatederResponse>(ReadReply<WebResponseData>(reply.body).Data.value_or("{}"));
    ASSERT_EQ(order.Code, 0) << reply.body;
    EXPECT_EQ(pay.Post("/Login/login", "{}").status, 404) << "logins belong to the business server";

    asio::io_context io;
    asio::ssl::context tls(asio::ssl::context::tls_client);
    tls.set_verify_mode(asio::ssl::verify_peer);
    tls.load_verify_file(server_->CertificateFile().string());
    websocket::stream<beast::ssl_stream<tcp::socket>> socket(io, tls);
    tcp::resolver resolver(io);
    asio::connect(beast::get_lowest_layer(socket),
                  resolver.resolve("127.0.0.1", std::to_string(server_->Ports().lobby)));
    SSL_set_tlsext_host_name(socket.next_layer().native_handle(), "localhost");
    socket.next_layer().handshake(asio::ssl::stream_base::client);
    socket.handshake("localhost", "/");
    socket.text(true);
    const auto read = [&] {
        beast::flat_buffer buffer;
        socket.read(buffer);
        return ReadReply<MessageContract>(beast::buffers_to_string(buffer.data()));
    };
    BaseLoginContract login{.LoginModel = 0,
                            .Uid = std::stoll(*player.login.Uid),
                            .AccountName = "payer",
                            .Password = "pw",
                            .AgentID = 0,
                            .LoginIP = ""};
    socket.write(asio::buffer(
        engine::ToJson(MakeLobbyMessage(player.login.Uid, BaseContractType::Login, login, server_->SignKey(), 0))));
    ASSERT_EQ(read().ContractType, BaseContractType::LoginResult);

    ASSERT_TRUE(server_->ConfirmPayment(*order.OrderID));
    EXPECT_FALSE(server_->ConfirmPayment(*order.OrderID));
    const MessageContract push = read();
    EXPECT_EQ(push.ContractType, ContractType::MallPurchased2Lobby);
    const auto body = ReadReply<MallPurchased2LobbyDto>(push.Body.value_or("{}"));
    EXPECT_EQ(body.RoleID, std::stoll(*player.login.RoleId));
    socket.close(websocket::close_code::normal);
}

}  // namespace
}  // namespace standin::testing
