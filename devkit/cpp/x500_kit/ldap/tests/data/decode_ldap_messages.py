"""Decodes LDAP messages with pyasn1's BER decoder against ldap3's RFC 4511 LDAPMessage.

Reads lines "<name> <hex octets>" from stdin and prints one JSON object per line: the name, the decoded fields as
plain values (octet strings as UTF-8 text, choices as one-key objects, absent optional fields left out), the
octets left after the message and the message's DER encoding; or, for a message it cannot decode, the error.
"""
import json
import sys

from ldap3.protocol.rfc4511 import LDAPMessage
from pyasn1.codec.ber import decoder
from pyasn1.codec.der import encoder
from pyasn1.type import univ


def plain(value):
    if isinstance(value, univ.Choice):
        return {value.getName(): plain(value.getComponent())}
    if isinstance(value, (univ.Sequence, univ.Set)):
        fields = {}
        for named_type in value.componentType.namedTypes:
            component = value[named_type.name]
            if component.isValue:
                fields[named_type.name] = plain(component)
        return fields
    if isinstance(value, (univ.SequenceOf, univ.SetOf)):
        return [plain(item) for item in value]
    if isinstance(value, univ.Boolean):
        return bool(value)
    if isinstance(value, univ.Integer):
        return int(value)
    if isinstance(value, univ.Null):  # a subclass of OctetString, so tested first
        return None
    if isinstance(value, univ.OctetString):
        return value.asOctets().decode('utf-8', 'backslashreplace')
    raise TypeError('unexpected type %s' % type(value).__name__)


def main():
    for line in sys.stdin:
        if not line.strip():
            continue
        name, octets = line.split()
        try:
            message, rest = decoder.decode(bytes.fromhex(octets), asn1Spec=LDAPMessage())
            result = {'name': name, 'fields': plain(message), 'rest': rest.hex(),
                      'der': encoder.encode(message).hex()}
        except Exception as error:  # reported per message, so that one bad message names itself
            result = {'name': name, 'error': repr(error)}
        print(json.dumps(result), flush=True)


main()
