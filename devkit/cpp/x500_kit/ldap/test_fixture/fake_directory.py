"""A directory server stand-in on 127.0.0.1 for the cases slapd cannot be made to show. It prints "PORT <n>", then
"REQUEST <operation> <message id>" for every request it reads, and answers as the mode (first argument) says:
  segment    search: two entries and the done, in one segment
  reference  search: a search result reference and the done, in one segment
  unreadable search: an entry with a broken body, then the done
  malformed  search: octets that do not start a message
  code118    search: a done with the unknown result code 118
  code32     search: a done with result code 32 (no such object)
  stall      search: no answer
  silent     no answer at all, not even to the TLS handshake
  half       first connection: half an entry for the search, then the connection is closed;
             later connections: the done
Binds are answered with success in every mode but silent."""
import socket
import sys

from ldap3.protocol import rfc4511 as r
from pyasn1.codec.ber import decoder, encoder
from pyasn1.error import SubstrateUnderrunError


def message(message_id, operation_name, operation):
    result = r.LDAPMessage()
    result['messageID'] = message_id
    result['protocolOp'][operation_name] = operation
    return encoder.encode(result)


def with_result(response, code):
    response['resultCode'] = code
    response['matchedDN'] = ''
    response['diagnosticMessage'] = ''
    return response


def entry(message_id, uid):
    response = r.SearchResultEntry()
    response['object'] = 'uid=%s,ou=people,dc=example,dc=test' % uid
    attribute = r.PartialAttribute()
    attribute['type'] = 'uid'
    attribute['vals'].append(uid)
    response['attributes'].append(attribute)
    return message(message_id, 'searchResEntry', response)


def done(message_id, code=0):
    return message(message_id, 'searchResDone', with_result(r.SearchResultDone(), code))


def reference(message_id):
    response = r.SearchResultReference()
    response.append('ldap://127.0.0.1/dc=elsewhere')
    return message(message_id, 'searchResRef', response)


def search_answer(mode, message_id, connection_number):
    if mode == 'segment':
        return entry(message_id, 'ann') + entry(message_id, 'bob') + done(message_id)
    if mode == 'reference':
        return reference(message_id) + done(message_id)
    if mode == 'unreadable':
        broken = bytes([0x30, 0x07, 0x02, 0x01, message_id & 0x7f, 0x64, 0x02, 0x01, 0x00])
        return broken + done(message_id)
    if mode == 'malformed':
        return bytes.fromhex('31 05 02 01 01 0a 00')
    if mode == 'code118':
        return done(message_id, 118)
    if mode == 'code32':
        return done(message_id, 32)
    if mode == 'half':
        if connection_number == 1:
            whole = entry(message_id, 'ann')
            return whole[:len(whole) // 2]
        return done(message_id)
    return b''


def serve(connection, mode, connection_number):
    received = b''
    while True:
        octets = connection.recv(65536)
        if not octets:
            return
        received += octets
        while received:
            try:
                request, received = decoder.decode(received, asn1Spec=r.LDAPMessage())
            except SubstrateUnderrunError:
                break
            operation = request['protocolOp'].getName()
            message_id = int(request['messageID'])
            print('REQUEST', operation, message_id, flush=True)
            if operation == 'bindRequest':
                connection.sendall(message(message_id, 'bindResponse', with_result(r.BindResponse(), 0)))
            elif operation == 'searchRequest':
                answer = search_answer(mode, message_id, connection_number)
                if answer:
                    connection.sendall(answer)
                if mode == 'half' and connection_number == 1:
                    return


def main():
    mode = sys.argv[1]
    listener = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
    listener.bind(('127.0.0.1', 0))
    listener.listen(4)
    print('PORT', listener.getsockname()[1], flush=True)
    connection_number = 0
    while True:
        connection, _ = listener.accept()
        connection_number += 1
        try:
            if mode == 'silent':
                while connection.recv(65536):
                    pass
            else:
                serve(connection, mode, connection_number)
        except OSError:
            pass
        connection.close()


main()
