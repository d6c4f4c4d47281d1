"""A client of the event stream tests: opens wss://127.0.0.1:<port>/api/v1/events and prints, one JSON object a
line on stdout, {"open": true} once admitted, {"message": text} for each text message and at the end
{"closed": code, "reason": text}, or {"refused": status} when the handshake is answered without upgrade.

Input on stdin, one JSON object: {"port": n, "cadata": PEM of the certificate to trust, "headers": [[name, value]],
"raw": [base64...]}; the raw pieces are written as they are once admitted, for frames no client library sends.
The end of stdin closes the connection normally.
"""
import asyncio
import base64
import json
import os
import ssl
import sys

import websockets


def emit(item):
    sys.stdout.write(json.dumps(item) + "\n")
    sys.stdout.flush()


async def main():
    request = json.loads(sys.stdin.readline())
    context = ssl.SSLContext(ssl.PROTOCOL_TLS_CLIENT)
    context.check_hostname = False
    context.load_verify_locations(cadata=request["cadata"])
    headers = [tuple(header) for header in request.get("headers", [])]
    try:
        connection = await websockets.connect(
            "wss://127.0.0.1:%d/api/v1/events" % request["port"], ssl=context, extra_headers=headers,
            ping_interval=None, open_timeout=30, max_size=None)
    except websockets.exceptions.InvalidStatusCode as error:
        emit({"refused": error.status_code})
        return
    emit({"open": True})
    for piece in request.get("raw", []):
        connection.transport.write(base64.b64decode(piece))

    async def receive():
        try:
            async for message in connection:
                emit({"message": message})
        except websockets.exceptions.ConnectionClosed:
            pass

    receiving = asyncio.ensure_future(receive())
    stdin_end = asyncio.get_running_loop().run_in_executor(None, sys.stdin.read)
    done, _ = await asyncio.wait([receiving, stdin_end], return_when=asyncio.FIRST_COMPLETED)
    if receiving not in done:
        await connection.close()
        await receiving
    emit({"closed": connection.close_code, "reason": connection.close_reason})


try:
    asyncio.new_event_loop().run_until_complete(main())
finally:
    sys.stdout.flush()
    # The thread that reads stdin may still wait for its end.
    os._exit(0)
