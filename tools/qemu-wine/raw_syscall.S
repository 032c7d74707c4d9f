/* long raw_syscall(long nr, long a1, long a2, long a3, long a4, long a5, long a6)
 * The kernel's i386 system call, without libc: returns -errno on failure. */
	.text
	.globl	raw_syscall
	.hidden	raw_syscall
	.type	raw_syscall, @function
raw_syscall:
	pushl	%ebp
	pushl	%edi
	pushl	%esi
	pushl	%ebx
	movl	20(%esp), %eax
	movl	24(%esp), %ebx
	movl	28(%esp), %ecx
	movl	32(%esp), %edx
	movl	36(%esp), %esi
	movl	40(%esp), %edi
	movl	44(%esp), %ebp
	int	$0x80
	popl	%ebx
	popl	%esi
	popl	%edi
	popl	%ebp
	ret
	.size	raw_syscall, .-raw_syscall
	.section .note.GNU-stack,"",@progbits
