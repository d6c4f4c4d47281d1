"""Parses one mail with Python's email package and prints what a mail reader would see, as JSON.

Usage: parse_mail.py PATH
"""
import base64
import email
import email.header
import email.policy
import email.utils
import json
import sys


def decoded(value):
    return str(email.header.make_header(email.header.decode_header(value))) if value is not None else None


def addresses(value):
    return [{"name": decoded(name), "address": address}
            for name, address in email.utils.getaddresses([value] if value else [])]


def main():
    with open(sys.argv[1], "rb") as mail_file:
        raw = mail_file.read()
    message = email.message_from_bytes(raw, policy=email.policy.compat32)
    date = email.utils.parsedate_tz(message["Date"]) if message["Date"] else None
    parts = []
    for part in (message.get_payload() if message.is_multipart() else []):
        filename = part.get_param("filename", header="content-disposition")
        parts.append({
            "content_type": part.get_content_type(),
            "disposition": part.get("Content-Disposition", "").split(";")[0],
            "filename": decoded(filename) if filename else None,
            "payload": base64.b64encode(part.get_payload(decode=True)).decode("ascii"),
        })
    body = message if not message.is_multipart() else message.get_payload()[0]
    result = {
        "from": addresses(message["From"]),
        "to": addresses(message["To"]),
        "subject": decoded(message["Subject"]),
        "date_epoch": email.utils.mktime_tz(date) if date else None,
        "date_offset": date[9] if date else None,
        "content_type": message.get_content_type(),
        "boundary": message.get_boundary(),
        "multipart": message.is_multipart(),
        "parts": parts,
        "body": body.get_payload(decode=True).decode("utf-8"),
        "body_content_type": body.get_content_type(),
        "defects": len(message.defects),
        "headers": list(message.keys()),
    }
    print(json.dumps(result))


if __name__ == "__main__":
    main()
