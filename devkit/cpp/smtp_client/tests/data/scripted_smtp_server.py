"""A stand-in SMTP server that follows one script per connection and reports what it received.

Usage: scripted_smtp_server.py SCRIPT_JSON [CERT KEY]
SCRIPT_JSON holds a list of connection scripts, one per accepted connection in turn; each is a list of steps:
  ["send", text]     write text as is
  ["recv", prefix]   read one line and report it; a line not starting with prefix (any case) ends the connection
  ["data"]           read the message content up to the end-of-data line and report it in Base64
  ["tls"]            start TLS as the server, with CERT and KEY
  ["close"]          close the connection
After the last step the connection is read, reported and kept open until the client closes it (a silent server).
Connections beyond the scripts are closed at once. Reports are JSON lines on standard output, the first being
{"port": N}.
"""
import base64
import json
import socket
import ssl
import sys


def report(**item):
    sys.stdout.write(json.dumps(item) + "\n")
    sys.stdout.flush()


class Connection:
    def __init__(self, sock, index):
        self.sock = sock
        self.index = index
        self.buffer = b""

    def read_line(self):
        while b"\n" not in self.buffer:
            chunk = self.sock.recv(65536)
            if not chunk:
                return None
            self.buffer += chunk
        line, _, self.buffer = self.buffer.partition(b"\n")
        return line + b"\n"

    def read_data(self):
        content = b""
        while True:
            line = self.read_line()
            if line is None:
                return None
            if line == b".\r\n":
                return content
            content += line


def run_connection(conn, index, steps, cert, key):
    for step in steps:
        kind = step[0]
        if kind == "send":
            conn.sock.sendall(step[1].encode("latin-1"))
        elif kind == "recv":
            line = conn.read_line()
            if line is None:
                report(conn=index, closed=True)
                return
            text = line.decode("latin-1")
            report(conn=index, recv=text)
            if not text.upper().startswith(step[1].upper()):
                report(conn=index, unexpected=text)
                return
        elif kind == "data":
            content = conn.read_data()
            if content is None:
                report(conn=index, closed=True)
                return
            report(conn=index, data=base64.b64encode(content).decode("ascii"))
        elif kind == "tls":
            context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
            context.load_cert_chain(cert, key)
            # Plain text the client sent after the reply would be lost here; a correct client sends none.
            conn.buffer = b""
            try:
                conn.sock = context.wrap_socket(conn.sock, server_side=True)
            except (ssl.SSLError, OSError) as error:
                report(conn=index, tls_failed=str(error))
                return
        elif kind == "close":
            return
    while True:
        line = conn.read_line()
        if line is None:
            report(conn=index, closed=True)
            return
        report(conn=index, recv=line.decode("latin-1"))


def main():
    with open(sys.argv[1]) as script_file:
        scripts = json.load(script_file)
    cert = sys.argv[2] if len(sys.argv) > 2 else None
    key = sys.argv[3] if len(sys.argv) > 3 else None
    listener = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
    listener.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
    listener.bind(("127.0.0.1", 0))
    listener.listen(8)
    report(port=listener.getsockname()[1])
    index = 0
    while True:
        sock, _ = listener.accept()
        if index >= len(scripts):
            report(conn=index, refused=True)
            sock.close()
            index += 1
            continue
        conn = Connection(sock, index)
        report(conn=index, accepted=True)
        try:
            run_connection(conn, index, scripts[index], cert, key)
        except OSError as error:
            report(conn=index, error=str(error))
        try:
            conn.sock.close()
        except OSError:
            pass
        index += 1


if __name__ == "__main__":
    main()
