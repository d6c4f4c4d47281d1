"""A stand-in for the push services and the push-token service, on loopback over TLS.

--protocol h2     HTTP/2 only (ALPN "h2"; a client that does not offer it is refused), as APNs speaks it.
--protocol https  HTTP/1.1 over TLS, as FCM and the push-token service are reached.

Prints "PORT <n>" once listening, then one JSON line per request: method, path, headers in the order received,
body, the body parsed as JSON, and every "torvex.message" / "torvex.call" value found in it decrypted with
--key (AES-256-CTR, the first 16 bytes are the counter block). The reply is read from --reply-file for every
request: {"status": int, "body": text, "stall": bool}; a stalled request is never answered.
"""
import argparse
import base64
import json
import socket
import ssl
import sys
import threading
import time
from http.server import BaseHTTPRequestHandler, ThreadingHTTPServer

from cryptography.hazmat.primitives.ciphers import Cipher, algorithms, modes

ENCRYPTED_KEYS = ("torvex.message", "torvex.call")
print_lock = threading.Lock()


def emit(record):
    with print_lock:
        sys.stdout.write(json.dumps(record) + "\n")
        sys.stdout.flush()


def read_reply(path):
    with open(path, "r", encoding="utf-8") as f:
        reply = json.load(f)
    return int(reply.get("status", 200)), reply.get("body", "").encode("utf-8"), bool(reply.get("stall", False))


def decrypt(text, key):
    raw = base64.b64decode(text, validate=True)
    decryptor = Cipher(algorithms.AES(key), modes.CTR(raw[:16])).decryptor()
    plain = decryptor.update(raw[16:]) + decryptor.finalize()
    return {"encrypted_size": len(raw), "compact": plain.decode("utf-8"), "content": json.loads(plain)}


def find_encrypted(value, key, found):
    if isinstance(value, dict):
        for name, member in value.items():
            if name in ENCRYPTED_KEYS and isinstance(member, str):
                try:
                    found[name] = decrypt(member, key) if key else {"undecrypted": member}
                except Exception as error:  # reported to the test, which fails on it
                    found[name] = {"error": str(error)}
            else:
                find_encrypted(member, key, found)


def record_request(method, path, headers, body, key):
    record = {"method": method, "path": path, "headers": headers, "body": body.decode("utf-8", "replace")}
    try:
        record["json"] = json.loads(body) if body else None
    except ValueError:
        record["json"] = None
    decrypted = {}
    find_encrypted(record["json"], key, decrypted)
    record["decrypted"] = decrypted
    emit(record)


def make_context(args, alpn):
    context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
    context.load_cert_chain(args.cert, args.key)
    if alpn:
        context.set_alpn_protocols([alpn])
    return context


def serve_h2(args, key):
    import h2.config
    import h2.connection
    import h2.events

    context = make_context(args, "h2")
    listener = socket.create_server(("127.0.0.1", 0))
    emit_port(listener.getsockname()[1])

    def handle(raw):
        try:
            connection = context.wrap_socket(raw, server_side=True)
        except (ssl.SSLError, OSError):
            raw.close()
            return
        if connection.selected_alpn_protocol() != "h2":
            connection.close()
            return
        h2conn = h2.connection.H2Connection(config=h2.config.H2Configuration(client_side=False,
                                                                             header_encoding="utf-8"))
        h2conn.initiate_connection()
        connection.sendall(h2conn.data_to_send())
        streams = {}
        while True:
            try:
                data = connection.recv(65535)
            except (ssl.SSLError, OSError):
                return
            if not data:
                return
            for event in h2conn.receive_data(data):
                if isinstance(event, h2.events.RequestReceived):
                    streams[event.stream_id] = {"headers": [[k, v] for k, v in event.headers], "body": b""}
                elif isinstance(event, h2.events.DataReceived):
                    streams[event.stream_id]["body"] += event.data
                    h2conn.acknowledge_received_data(event.flow_controlled_length, event.stream_id)
                elif isinstance(event, h2.events.StreamEnded):
                    stream = streams.pop(event.stream_id)
                    pseudo = dict((k, v) for k, v in stream["headers"] if k.startswith(":"))
                    headers = [[k, v] for k, v in stream["headers"] if not k.startswith(":")]
                    record_request(pseudo.get(":method"), pseudo.get(":path"), headers, stream["body"], key)
                    status, body, stall = read_reply(args.reply_file)
                    if not stall:
                        h2conn.send_headers(event.stream_id, [(":status", str(status)),
                                                              ("content-type", "application/json"),
                                                              ("content-length", str(len(body)))])
                        send_body(h2conn, event.stream_id, body)
            connection.sendall(h2conn.data_to_send())

    def send_body(h2conn, stream_id, body):
        # As much as flow control allows at once; a body larger than the window is never finished.
        if not body:
            h2conn.send_data(stream_id, b"", end_stream=True)
        while body:
            chunk = min(len(body), h2conn.local_flow_control_window(stream_id), h2conn.max_outbound_frame_size)
            if chunk <= 0:
                return
            h2conn.send_data(stream_id, body[:chunk], end_stream=(chunk == len(body)))
            body = body[chunk:]

    while True:
        raw, _ = listener.accept()
        threading.Thread(target=handle, args=(raw,), daemon=True).start()


def serve_https(args, key):
    class Handler(BaseHTTPRequestHandler):
        protocol_version = "HTTP/1.1"

        def log_message(self, *unused):
            pass

        def handle_any(self):
            length = int(self.headers.get("Content-Length") or 0)
            body = self.rfile.read(length) if length else b""
            record_request(self.command, self.path, [[k, v] for k, v in self.headers.items()], body, key)
            status, reply, stall = read_reply(args.reply_file)
            if stall:
                time.sleep(3600)
                return
            self.send_response(status)
            self.send_header("Content-Type", "application/json")
            self.send_header("Content-Length", str(len(reply)))
            self.end_headers()
            self.wfile.write(reply)

        do_GET = handle_any
        do_POST = handle_any

    class Server(ThreadingHTTPServer):
        daemon_threads = True

        def handle_error(self, request, client_address):
            pass  # a client giving up in the middle of a reply (one too large for it) is expected

    server = Server(("127.0.0.1", 0), Handler)
    server.socket = make_context(args, None).wrap_socket(server.socket, server_side=True)
    emit_port(server.server_address[1])
    server.serve_forever()


def emit_port(port):
    with print_lock:
        sys.stdout.write("PORT %d\n" % port)
        sys.stdout.flush()


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--protocol", choices=("h2", "https"), required=True)
    parser.add_argument("--cert", required=True)
    parser.add_argument("--key", required=True)
    parser.add_argument("--reply-file", required=True)
    parser.add_argument("--content-key", default="")
    args = parser.parse_args()
    key = bytes.fromhex(args.content_key) if args.content_key else b""
    (serve_h2 if args.protocol == "h2" else serve_https)(args, key)


if __name__ == "__main__":
    main()
