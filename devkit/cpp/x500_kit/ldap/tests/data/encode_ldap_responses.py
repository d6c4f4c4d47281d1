"""Encodes a few LDAP responses with pyasn1's BER encoder from ldap3's RFC 4511 types and prints them as lines
"<name> <hex octets of the message>": encodings that our own writer never produces (minimal 3-octet message IDs,
three length octets for an entry of more than 64 KiB, an unknown result code)."""
from ldap3.protocol import rfc4511 as r
from pyasn1.codec.ber import encoder


def message(message_id, operation_name, operation):
    result = r.LDAPMessage()
    result['messageID'] = message_id
    result['protocolOp'][operation_name] = operation
    return result


def bind_response(code):
    response = r.BindResponse()
    response['resultCode'] = code
    response['matchedDN'] = 'cn=admin,dc=x'
    response['diagnosticMessage'] = 'hello'
    return response


def entry(name, values):
    response = r.SearchResultEntry()
    response['object'] = name
    attribute = r.PartialAttribute()
    attribute['type'] = 'jpegPhoto'
    for value in values:
        attribute['vals'].append(value)
    response['attributes'].append(attribute)
    return response


def done(code):
    response = r.SearchResultDone()
    response['resultCode'] = code
    response['matchedDN'] = ''
    response['diagnosticMessage'] = 'no such entry'
    return response


messages = {
    'BindThreeOctetId': message(70000, 'bindResponse', bind_response(49)),
    'EntryWithThreeLengthOctets': message(40000, 'searchResEntry', entry('cn=x', [b'\xff' * 100000, b'small'])),
    'DoneUnknownCode': message(2, 'searchResDone', done(118)),
}
for name, value in messages.items():
    print(name, encoder.encode(value).hex())
