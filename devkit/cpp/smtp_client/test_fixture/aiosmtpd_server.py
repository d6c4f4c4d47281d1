"""An aiosmtpd server on a free loopback port for the tests that send mail.

Usage: aiosmtpd_server.py MODE CERT KEY USER PASSWORD OUT_DIR [REJECTED_RECIPIENT...]
MODE: "starttls" (STARTTLS required, PLAIN and LOGIN), "login-only" (STARTTLS required, LOGIN only),
"smtps" (TLS from the first byte), "default-challenges" (as login-only, with aiosmtpd's own LOGIN prompts).
Reports JSON lines on standard output: {"port": N} first, then {"auth": MECHANISM, "ok": BOOL} per attempt
and {"mail": PATH, "from": ..., "to": [...]} per accepted message, whose content is written to PATH.
"""
import asyncio
import json
import os
import ssl
import sys

from aiosmtpd.smtp import SMTP, AuthResult, LoginPassword


def report(**item):
    sys.stdout.write(json.dumps(item) + "\n")
    sys.stdout.flush()


class PromptingSmtp(SMTP):
    AuthLoginUsernameChallenge = "Username:"
    AuthLoginPasswordChallenge = "Password:"


class Handler:
    def __init__(self, out_dir, rejected):
        self.out_dir = out_dir
        self.rejected = set(rejected)
        self.count = 0

    async def handle_RCPT(self, server, session, envelope, address, rcpt_options):
        if address in self.rejected:
            return "550 5.1.1 No such user"
        envelope.rcpt_tos.append(address)
        return "250 OK"

    async def handle_DATA(self, server, session, envelope):
        self.count += 1
        path = os.path.join(self.out_dir, "mail-%d.eml" % self.count)
        with open(path, "wb") as mail_file:
            mail_file.write(envelope.original_content)
        report(mail=path, sender=envelope.mail_from, to=envelope.rcpt_tos)
        return "250 OK"


def main():
    mode, cert, key, user, password, out_dir = sys.argv[1:7]
    rejected = sys.argv[7:]
    context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
    context.load_cert_chain(cert, key)

    def authenticate(server, session, envelope, mechanism, auth_data):
        ok = (isinstance(auth_data, LoginPassword) and auth_data.login == user.encode()
              and auth_data.password == password.encode())
        report(auth=mechanism, ok=ok)
        return AuthResult(success=ok, handled=False)

    handler = Handler(out_dir, rejected)
    smtp_class = SMTP if mode == "default-challenges" else PromptingSmtp
    options = dict(authenticator=authenticate, hostname="aiosmtpd.test", decode_data=False)
    if mode == "smtps":
        options.update(auth_require_tls=False)
    else:
        options.update(tls_context=context, require_starttls=True, auth_require_tls=True)
    if mode in ("login-only", "default-challenges"):
        options.update(auth_exclude_mechanism=["PLAIN"])

    loop = asyncio.new_event_loop()
    server = loop.run_until_complete(loop.create_server(
        lambda: smtp_class(handler, **options), host="127.0.0.1", port=0,
        ssl=context if mode == "smtps" else None))
    report(port=server.sockets[0].getsockname()[1])
    loop.run_forever()


if __name__ == "__main__":
    main()
